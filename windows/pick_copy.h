#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Taking a pick elsewhere: Ctrl+C in the window copies the newest pick, or
// the maximum field's selection; a right-click on a slot or a history line
// offers コピー for its text.
namespace yomisuke::windows {

// Opens the clipboard with open(owner), asking again after a pause while it
// fails, kClipboardAttempts times at most: about a fifth of a second.
using ClipboardOpener = std::function<bool(HWND)>;
bool openClipboard(HWND owner, const ClipboardOpener& open);

// Puts the text on the clipboard; an empty text leaves the clipboard alone.
// Another program may hold the clipboard for a moment (a clipboard manager
// reads each new text): it is asked again, briefly, before the copy fails
// with a message for the error box. Opened by OpenClipboard, or by `open`.
void copyText(HWND owner, const std::wstring& text, const ClipboardOpener& open = {});
inline constexpr int kClipboardAttempts = 10;
inline constexpr DWORD kClipboardPauseMs = 20;

// Shows the context menu with コピー at that point of the screen; true if it
// was chosen.
bool copyChosen(HWND owner, POINT screen, bool enabled);

} // namespace yomisuke::windows

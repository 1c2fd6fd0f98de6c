#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Taking a pick elsewhere: Ctrl+C in the window copies the newest pick, or
// the maximum field's selection, and beeps when there is nothing to copy; a
// right-click on a slot or a history line offers コピー for its text, and
// Shift+F10 or the Apps key on any other control offers each of them. What is
// offered, in which order and when, is form/pick_copy.h's; here, Windows' menus
// and clipboard.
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

// The menu the keyboard opens (Shift+F10, the Apps key) on a control that
// has no text of its own to copy: コピー, and under it each slot and history
// line by its place and its text, so every one is in reach of the keys.
struct CopyMenuEntry {
    std::wstring item;    // what the menu shows
    bool enabled = false; // something to copy
    bool startsGroup = false;
};
// The index of the entry chosen, or -1.
int copyEntryChosen(HWND owner, POINT screen, const std::vector<CopyMenuEntry>& entries);

// What Windows does for an action that cannot be done: the default beep.
void refuse();

} // namespace yomisuke::windows

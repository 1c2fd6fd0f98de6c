#pragma once

#include <windows.h>

#include <string>

// Taking a pick elsewhere: Ctrl+C in the window copies the newest pick, or
// the maximum field's selection; a right-click on a slot or a history line
// offers コピー for its text.
namespace yomisuke::windows {

// Puts the text on the clipboard; an empty text leaves the clipboard alone.
void copyText(HWND owner, const std::wstring& text);

// Shows the context menu with コピー at that point of the screen; true if it
// was chosen.
bool copyChosen(HWND owner, POINT screen, bool enabled);

} // namespace yomisuke::windows

#pragma once

#include <windows.h>

namespace yomisuke::windows {

// Enter on a push button that has the focus presses it, as Space does: the
// window has no default button for Enter to go to.
void pressOnReturn(HWND button);

} // namespace yomisuke::windows

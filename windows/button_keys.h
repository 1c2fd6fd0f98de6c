#pragma once

#include <windows.h>

namespace yomisuke::windows {

// Enter on a push button that has the focus presses it, as Space does: the
// window has no default button for Enter to go to. And each click of a
// double-click presses it, as each click of two would.
void pressOnReturnAndEveryClick(HWND button);

} // namespace yomisuke::windows

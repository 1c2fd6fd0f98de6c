#pragma once

#include <windows.h>

// A control's messages through a procedure of ours first, its state found
// through the window's user data, which Windows' controls leave to whoever
// made them. The common controls' SetWindowSubclass looks its chain up as a
// window property on every message and again in every DefSubclassProc: under
// Wine each look-up is a round trip to its server, some thirty a tick while
// the slots spin: with SetWindowSubclass in its place the spin costs 2.03
// times as much CPU and start-up 8 % more (bench/windows/devices,
// 2027-01-04). On Windows a property look-up stays in the process and the
// gain is likely small. One subclass a control.
namespace yomisuke::windows {

using SubclassProcedure = LRESULT (*)(HWND, UINT, WPARAM, LPARAM, void* data);

// The procedure sees every message, WM_NCDESTROY last; after that the
// control is its own again. `data` must live until then or until
// removeSubclass. Throws if the control's user data is already taken.
void subclass(HWND control, SubclassProcedure procedure, void* data);
// The procedure sees no further message; it may be called from inside it.
void removeSubclass(HWND control);
// The data given to subclass() with that procedure; null for a control
// without it.
void* subclassData(HWND control, SubclassProcedure procedure);
// The control's own handling of a message, under ours.
LRESULT controlsOwn(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace yomisuke::windows

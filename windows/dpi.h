#pragma once

#include "form/form_design.h"

#include <windows.h>

// The design is in pixels at 96 dots per inch; the window shows it at the
// resolution of the monitor it is on (Per-Monitor V2), and again at the new
// one when it moves to another.
namespace yomisuke::windows {

inline constexpr UINT kDesignDpi = 96;

// The window's resolution: its monitor's; without a window, the system's.
UINT dpiOf(HWND window);

// A length in design units at that resolution, rounded to the nearest pixel.
int scaled(int units, UINT dpi);

// A rectangle whose edges are scaled, so that controls that touch in the
// design touch on the screen.
RECT scaledRect(const form::Rect& bounds, UINT dpi);

// The window's outer size for a client area of that size, frame and title bar
// drawn at that resolution.
SIZE outerSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi);

} // namespace yomisuke::windows

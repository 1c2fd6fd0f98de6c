#pragma once

#include <QMargins>

class QWidget;

namespace yomisuke {

// What differs between the desktops the window runs on; x11.cpp and
// wayland.cpp each hold what their display server needs:
//
// - X11 with a window manager: the manager draws a frame around the window and
//   places the frame at the position asked for. It tells the frame's size
//   before the window is shown when asked (_NET_REQUEST_FRAME_EXTENTS), so the
//   window can be centred by its outer size without moving once visible.
// - X11 without a window manager, and Qt's offscreen platform: no frame; the
//   outer size is the client size.
// - Wayland: the compositor places windows; a program cannot. Qt draws the
//   title bar itself and always offers a maximize button there, which a window
//   of fixed size has to survive.

// False where the desktop places windows itself and ignores the program's
// position (Wayland).
bool programPlacesWindows();

// The frame the desktop will draw around `window` once it is shown, as the
// window manager announces it; empty when there is no frame or nobody says.
// Call it before the window is shown.
QMargins announcedFrame(const QWidget& window);

// On Wayland, where Qt draws the title bar: the window's title fits in it, and
// a maximize request for the fixed-size `window` (from the title bar or the
// compositor) is undone without harm. Elsewhere the window manager draws the
// title and refuses to maximize a window whose minimum and maximum sizes are
// equal; nothing is done there. Call it once the window has its title and size.
void adaptToWaylandTitleBar(QWidget& window);

} // namespace yomisuke

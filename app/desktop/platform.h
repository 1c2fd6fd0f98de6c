#pragma once

#include <QMargins>

class QWidget;

namespace yomisuke {

// What differs between the desktops the window runs on, in one place:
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
// - X11, painting: Qt hands each painted frame to the X server through shared
//   memory and, before painting the next, waits for the server to have read
//   the last one: a round trip every frame while the slots spin. What changes
//   in a frame is three small boxes, a few kilobytes: cheaper to send over the
//   connection than to wait for.

// Choices that must be made before the application object exists. Call it
// first thing in main().
void prepareProcess();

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
void prepareForDesktop(QWidget& window);

} // namespace yomisuke

#pragma once

#include <QImage>
#include <QList>
#include <QMargins>

class QWidget;

namespace yomisuke {

// What differs between the desktops the window runs on. x11.cpp and
// wayland.cpp each hold, and say at their top, what their display server
// needs; how X11 is painted is chosen in main.cpp, before Qt starts.

// False where the desktop places windows itself and ignores the program's
// position (Wayland).
bool programPlacesWindows();

// The frame the desktop will draw around `window` once it is shown, as the
// window manager announces it; empty when there is no frame or nobody says.
// Call it before the window is shown.
QMargins announcedFrame(const QWidget& window);

// X11: the window's icon is each of `pictures` once, at its own size in
// pixels, as taskbars and window switchers choose among them. Elsewhere nothing
// is done. Call it once the window exists, after each setWindowIcon().
void announceIcon(QWidget& window, const QList<QImage>& pictures);

// On Wayland, where Qt draws the title bar: the window's title fits in it, and
// a maximize request for the fixed-size `window` is undone without harm.
// Elsewhere nothing is done. Call it once the window has its title and size.
void adaptToWaylandTitleBar(QWidget& window);

} // namespace yomisuke

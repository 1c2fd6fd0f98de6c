#include "frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace yomisuke {

FramePacer::FramePacer(QWidget* window, const QTimer* spinTimer)
    : QObject(window), window_(window), spinTimer_(spinTimer) {
    connect(spinTimer, &QTimer::timeout, this, &FramePacer::afterTick);
    window->installEventFilter(this);
    sinceFrame_.start();
}

void FramePacer::flush() {
    if (!pending_)
        return;
    pending_ = false;
    sinceFrame_.start();
    // Qt paints the window's dirty region and puts it on the screen when the
    // window receives this request; it posts no other while one is outstanding.
    delivering_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    delivering_ = false;
}

void FramePacer::afterTick() {
    if (pending_ && sinceFrame_.elapsed() >= frameMs())
        flush();
}

// A whole number of screen frames, at most 30 a second: numbers that change
// every 33 ms read as a spin as well as at 60, and each frame the screen gets
// costs the program and the display server more than a thousand ticks do.
qint64 FramePacer::frameMs() const {
    constexpr qreal kMostFramesASecond = 30;
    const QScreen* screen = window_->screen();
    const qreal rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    return std::lround(std::ceil(rate / kMostFramesASecond) * 1000.0 / rate);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest || delivering_ ||
        !spinTimer_->isActive())
        return false;
    pending_ = true;
    return true;
}

} // namespace yomisuke

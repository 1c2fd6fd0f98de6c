#include "frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cmath>

namespace yomisuke {
namespace {

qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

FramePacer::FramePacer(QWidget* window, QTimer* spinTimer)
    : QObject(window), window_(window), spinTimer_(spinTimer), clock_(steadyMs),
      frameStart_(clock_()) {
    setObjectName(QStringLiteral("FramePacer"));
    window->installEventFilter(this);
    spinTimer->installEventFilter(this);
}

void FramePacer::setClock(Clock clock) {
    clock_ = std::move(clock);
    frameStart_ = clock_();
}

void FramePacer::flush() {
    if (!pending_)
        return;
    pending_ = false;
    frameStart_ = clock_();
    // Qt paints the window's dirty region and puts it on the screen when the
    // window receives this request; it posts no other while one is outstanding.
    delivering_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    delivering_ = false;
}

// Frames of about 33 ms, a whole number of screen frames (two at 60 Hz): the
// numbers still change faster than anyone reads them, and each frame the
// screen gets costs the program and the display server more than a thousand
// ticks do.
qint64 FramePacer::frameMs() const {
    constexpr qreal kMostFramesASecond = 30;
    const QScreen* screen = window_->screen();
    const qreal rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    return std::lround(std::ceil(rate / kMostFramesASecond) * 1000.0 / rate);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    // A frame is let through as a tick begins, so a tick that fails cannot hold it.
    if (watched == spinTimer_) {
        if (event->type() == QEvent::Timer && pending_ && clock_() - frameStart_ >= frameMs())
            flush();
        return false;
    }
    if (event->type() != QEvent::UpdateRequest || delivering_ || !spinTimer_->isActive())
        return false;
    pending_ = true;
    return true;
}

} // namespace yomisuke

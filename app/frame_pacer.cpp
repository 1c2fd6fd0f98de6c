#include "frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace yomisuke {

FramePacer::FramePacer(QWidget* window, const QTimer* spinTimer)
    : QObject(window), window_(window), spinTimer_(spinTimer) {
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);
    connect(&frame_, &QTimer::timeout, this, &FramePacer::flush);
    window->installEventFilter(this);
}

void FramePacer::flush() {
    if (!pending_)
        return;
    pending_ = false;
    frame_.stop();
    // Qt paints the window's dirty region and puts it on the screen when the
    // window receives this request; it posts no other while one is outstanding.
    delivering_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
    delivering_ = false;
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest || delivering_ ||
        !spinTimer_->isActive())
        return false;
    if (!pending_) {
        pending_ = true;
        const QScreen* screen = window_->screen();
        const qreal rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
        frame_.start(static_cast<int>(std::lround(1000.0 / rate)));
    }
    return true;
}

} // namespace yomisuke

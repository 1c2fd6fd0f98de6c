#pragma once

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

namespace yomisuke {

// While the slots spin, ticks change the labels about a thousand times a
// second, but a screen shows at most its refresh rate and a spin needs fewer.
// The pacer holds the window's repaints while the spin timer runs and lets
// them through as the first tick after a frame's time begins, so a frame costs
// no wake-up of its own. Program and X server spin at 1.6-1.9 × the CPU of a
// bare 1 ms timer with it, 3.9-8.0 × without it (bench/devices, 2027-01-04).
// flush() paints what is pending at once, for changes that must show without
// delay; the window calls it after each button's handler, and must once the
// spin timer stops, as no tick will.
class FramePacer : public QObject {
  public:
    // Milliseconds from any fixed point, never going back.
    using Clock = std::function<qint64()>;

    // Found among the window's children by the name "FramePacer".
    FramePacer(QWidget* window, QTimer* spinTimer);

    void flush();

    // A test's clock, still until the test moves it; a frame begins now.
    void setClock(Clock clock);
    qint64 frameMs() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QTimer* spinTimer_;
    Clock clock_;
    qint64 frameStart_;
    bool pending_ = false;
    bool delivering_ = false;
};

} // namespace yomisuke

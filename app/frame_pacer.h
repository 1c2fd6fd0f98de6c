#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace yomisuke {

// While the slots spin, ticks change the labels about a thousand times a
// second but no screen shows more than its refresh rate. The pacer holds the
// window's repaints to one per screen frame while the spin timer runs; flush()
// paints what is pending at once, for changes that must show without delay.
class FramePacer : public QObject {
  public:
    FramePacer(QWidget* window, const QTimer* spinTimer);

    void flush();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    const QTimer* spinTimer_;
    QTimer frame_;
    bool pending_ = false;
    bool delivering_ = false;
};

} // namespace yomisuke

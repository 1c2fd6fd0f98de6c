#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QLabel;

namespace yomisuke {

// Tells assistive technology each slot's number once the slots stand still.
// While they spin, the slots say nothing: a label with a name of its own
// reports no new text (Qt reports a label's new text only as a new name, for
// a label without one). So after the spin, each slot whose number changed
// reports it once, as if that had been its only change.
class SlotReport : public QObject {
  public:
    SlotReport(QObject* parent, std::vector<QLabel*> slots);

    void spinStarted();
    void spinStopped();

  private:
    std::vector<QLabel*> slots_;
    std::vector<QString> before_;
    bool spinning_ = false;
};

} // namespace yomisuke

#pragma once

#include "form/form_design.h"
#include "form/pick_copy.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QLabel;

namespace yomisuke {

// Tells assistive technology each slot's number once the slots stand still.
// While they spin, the slots say nothing: a label with a name of its own
// reports no new text (Qt reports a label's new text only as a new name, for
// a label without one). So after the spin, each slot whose number changed
// reports it once, as if that had been its only change; which slots those
// are, form::SlotChanges tells, as in the Windows window.
class SlotReport : public QObject {
  public:
    // The slots, by their ids in the form's table.
    SlotReport(QObject* parent, const std::function<QLabel*(form::LabelId)>& labelOf);

    void spinStarted();
    void spinStopped();

  private:
    std::array<QString, form::kSlots.size()> shown() const;

    std::array<QLabel*, form::kSlots.size()> slots_{};
    form::SlotChanges<QString> changes_;
};

} // namespace yomisuke

#include "slot_report.h"

#include <QAccessible>
#include <QLabel>

#include <utility>

namespace yomisuke {

SlotReport::SlotReport(QObject* parent, std::vector<QLabel*> slots)
    : QObject(parent), slots_(std::move(slots)), before_(slots_.size()) {}

void SlotReport::spinStarted() {
    if (spinning_)
        return;
    spinning_ = true;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        before_[i] = slots_[i]->text();
}

void SlotReport::spinStopped() {
    if (!spinning_)
        return;
    spinning_ = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        QLabel* slot = slots_[i];
        if (slot->text() == before_[i])
            continue;
        QAccessibleTextUpdateEvent updated(slot, 0, before_[i], slot->text());
        QAccessible::updateAccessibility(&updated);
    }
}

} // namespace yomisuke

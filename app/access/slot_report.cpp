#include "slot_report.h"

#include <QAccessible>
#include <QLabel>

namespace yomisuke {

SlotReport::SlotReport(QObject* parent, const std::function<QLabel*(form::LabelId)>& labelOf)
    : QObject(parent) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i] = labelOf(form::kSlots[i]);
}

std::array<QString, form::kSlots.size()> SlotReport::shown() const {
    std::array<QString, form::kSlots.size()> texts;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        texts[i] = slots_[i]->text();
    return texts;
}

void SlotReport::spinStarted() {
    changes_.started(shown());
}

void SlotReport::spinStopped() {
    const auto changed = changes_.stopped(shown());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!changed[i])
            continue;
        QLabel* slot = slots_[i];
        QAccessibleTextUpdateEvent updated(slot, 0, changes_.before()[i], slot->text());
        QAccessible::updateAccessibility(&updated);
    }
}

} // namespace yomisuke

#include "accessibility_filter.h"

#include <QAccessible>
#include <QLabel>
#include <QScopeGuard>
#include <QSet>

#include <utility>

namespace yomisuke {
namespace {

QAccessible::UpdateHandler next = nullptr;

QSet<const QObject*>& heldObjects() {
    static QSet<const QObject*> held;
    return held;
}

bool isContentChange(QAccessible::Event type) {
    switch (type) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::VisibleDataChanged:
        return true;
    default:
        return false;
    }
}

bool isHiddenWidget(const QObject* object) {
    return object && object->isWidgetType() && !static_cast<const QWidget*>(object)->isVisible();
}

void filterEvent(QAccessibleEvent* event) {
    const QObject* source = event->object();
    if (isContentChange(event->type()) &&
        (isHiddenWidget(source) || heldObjects().contains(source)))
        return;
    if (next) {
        next(event);
        return;
    }
    // Qt gives an event to the platform only while no handler is installed,
    // and has no other way there. So the filter steps aside for this one call
    // and is back on top when it returns or throws. An event the platform
    // raises meanwhile, from within this call, is not filtered.
    QAccessible::installUpdateHandler(nullptr);
    const auto backOnTop = qScopeGuard([] { QAccessible::installUpdateHandler(filterEvent); });
    QAccessible::updateAccessibility(event);
}

} // namespace

void installAccessibilityFilter() {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(filterEvent);
    if (previous != filterEvent)
        next = previous;
}

AccessibleHold::AccessibleHold(QObject* parent, std::vector<QLabel*> labels)
    : QObject(parent), labels_(std::move(labels)), before_(labels_.size()) {}

AccessibleHold::~AccessibleHold() {
    for (const QLabel* label : labels_)
        heldObjects().remove(label);
}

void AccessibleHold::begin() {
    if (holding_)
        return;
    holding_ = true;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        before_[i] = labels_[i]->text();
        heldObjects().insert(labels_[i]);
    }
}

void AccessibleHold::end() {
    if (!holding_)
        return;
    holding_ = false;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label = labels_[i];
        heldObjects().remove(label);
        if (label->text() == before_[i])
            continue;
        // What the label would have said of its last change, had it been the only one.
        QAccessibleTextUpdateEvent updated(label, 0, before_[i], label->text());
        QAccessible::updateAccessibility(&updated);
    }
}

} // namespace yomisuke

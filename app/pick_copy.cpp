#include "pick_copy.h"

#include "form/form_design.h"
#include "paint/fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <span>

namespace yomisuke {
namespace {

void copyText(const QString& text) {
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QString selectedOrWhole(const QLabel* label) {
    return label->hasSelectedText() ? label->selectedText() : label->text();
}

} // namespace

PickCopy::PickCopy(QWidget* window, const QTimer* spinTimer, std::vector<QLabel*> slots,
                   std::vector<QLabel*> lines)
    : QObject(window), spinTimer_(spinTimer), labels_(std::move(slots)),
      slotCount_(labels_.size()), window_(window), refuse_(&QApplication::beep) {
    window->installEventFilter(this);
    labels_.insert(labels_.end(), lines.begin(), lines.end());
    // A label that has the focus and a selection takes Ctrl+C itself, and so
    // does the spin field with a selection; this shortcut serves the rest.
    auto* shortcut = new QShortcut(QKeySequence::Copy, window);
    connect(shortcut, &QShortcut::activated, this, &PickCopy::copyFromKeyboard);

    for (QLabel* label : labels_) {
        updateSelectable(label, false);
        label->installEventFilter(this);
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QWidget::customContextMenuRequested, this,
                [this, label](const QPoint& position) { showMenu(label, position); });
    }
}

void PickCopy::labelsChanged() {
    for (QLabel* label : labels_) {
        // A label lays out a new text only when it next paints, and keeps
        // reporting the old selection until then: a new text drops it here.
        QString& known = knownTexts_[label];
        if (known != label->text()) {
            known = label->text();
            if (label->hasSelectedText())
                label->setSelection(0, 0);
        }
        updateSelectable(label, label->underMouse());
    }
}

bool PickCopy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        // Cast only once the event is known to be a context menu's.
        if (event->type() != QEvent::ContextMenu)
            return false;
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() != QContextMenuEvent::Keyboard)
            return false;
        showKeyboardMenu(menu->globalPos());
        return true;
    }
    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave)
        return false;
    if (QLabel* label = watchedLabel(watched))
        updateSelectable(label, event->type() == QEvent::Enter);
    return false;
}

void PickCopy::updateSelectable(QLabel* label, bool pointerOver) const {
    const bool selectable = !spinning(label) && (pointerOver || label->hasSelectedText());
    const Qt::TextInteractionFlags flags =
        selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction;
    if (label->textInteractionFlags() != flags)
        label->setTextInteractionFlags(flags);
}

QLabel* PickCopy::watchedLabel(const QObject* object) const {
    const auto found = std::ranges::find(labels_, object);
    return found != labels_.end() ? *found : nullptr;
}

bool PickCopy::spinning(const QLabel* label) const {
    const auto slots = std::span(labels_).first(slotCount_);
    return spinTimer_->isActive() && std::ranges::find(slots, label) != slots.end();
}

void PickCopy::copyFromKeyboard() const {
    const auto selected = std::ranges::find_if(labels_, &QLabel::hasSelectedText);
    const QString text = selected != labels_.end() ? (*selected)->selectedText()
                                                   : labels_[slotCount_]->text(); // the newest
    if (text.isEmpty())
        refuse_(); // and the clipboard as it was
    else
        copyText(text);
}

void PickCopy::showKeyboardMenu(const QPoint& globalPosition) const {
    QMenu menu(window_);
    QMenu* each = menu.addMenu(designText(form::kCopyMenuItem));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label = labels_[i];
        const bool slot = i < slotCount_;
        if (i == slotCount_)
            each->addSeparator();
        // Each by its place: 1着, or the line's row number.
        QString item =
            designText(slot ? form::component(form::kSlots[i]).accessibleName
                            : form::component(form::kRowNumbers[i - slotCount_]).caption);
        if (!label->text().isEmpty())
            item += QChar(0x3000) + label->text();
        QAction* copy = each->addAction(item, label, [label] { copyText(label->text()); });
        copy->setEnabled(!label->text().isEmpty() && !spinning(label));
    }
    // At the focused control, where the keyboard is.
    const QWidget* focus = QApplication::focusWidget();
    menu.exec(focus ? focus->mapToGlobal(QPoint(0, focus->height())) : globalPosition);
}

void PickCopy::showMenu(QLabel* label, const QPoint& position) const {
    QMenu menu(label);
    QAction* copy = menu.addAction(designText(form::kCopyMenuItem), label,
                                   [label] { copyText(selectedOrWhole(label)); });
    copy->setShortcut(QKeySequence::Copy);
    // A spinning slot shows a number only passing by, not a pick.
    copy->setEnabled(!label->text().isEmpty() && !spinning(label));
    menu.exec(label->mapToGlobal(position));
}

} // namespace yomisuke

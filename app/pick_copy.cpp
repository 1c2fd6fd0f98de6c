#include "pick_copy.h"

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
#include <optional>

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

PickCopy::PickCopy(QWidget* window, const QTimer* spinTimer,
                   const std::function<QLabel*(form::LabelId)>& labelOf)
    : QObject(window), spinTimer_(spinTimer), newest_(labelOf(form::kHistoryLines.front())),
      window_(window), refuse_(&QApplication::beep) {
    window->installEventFilter(this);
    // A label that has the focus and a selection takes Ctrl+C itself, and so
    // does the spin field with a selection; this shortcut serves the rest.
    auto* shortcut = new QShortcut(QKeySequence::Copy, window);
    connect(shortcut, &QShortcut::activated, this, &PickCopy::copyFromKeyboard);

    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label = labelOf(form::kCopyTargets[i].label);
        labels_[i] = label;
        updateSelectable(i, false);
        label->installEventFilter(this);
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QWidget::customContextMenuRequested, this,
                [this, i](const QPoint& position) { showMenu(i, position); });
    }
}

void PickCopy::labelsChanged() {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label = labels_[i];
        // A label lays out a new text only when it next paints, and keeps
        // reporting the old selection until then: a new text drops it here.
        QString& known = knownTexts_[label];
        if (known != label->text()) {
            known = label->text();
            if (label->hasSelectedText())
                label->setSelection(0, 0);
        }
        updateSelectable(i, label->underMouse());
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
    const auto found = std::ranges::find(labels_, watched);
    if (found != labels_.end())
        updateSelectable(static_cast<std::size_t>(found - labels_.begin()),
                         event->type() == QEvent::Enter);
    return false;
}

void PickCopy::updateSelectable(std::size_t i, bool pointerOver) const {
    QLabel* label = labels_[i];
    const bool selectable = !spinning(i) && (pointerOver || label->hasSelectedText());
    const Qt::TextInteractionFlags flags =
        selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction;
    if (label->textInteractionFlags() != flags)
        label->setTextInteractionFlags(flags);
}

bool PickCopy::spinning(std::size_t i) const {
    return form::kCopyTargets[i].slot && spinTimer_->isActive();
}

bool PickCopy::offers(std::size_t i) const {
    return form::offersCopy(form::kCopyTargets[i], labels_[i]->text(), spinTimer_->isActive());
}

void PickCopy::copyFromKeyboard() const {
    const auto selected = std::ranges::find_if(labels_, &QLabel::hasSelectedText);
    const std::optional<QString> selection =
        selected != labels_.end() ? std::optional((*selected)->selectedText()) : std::nullopt;
    if (const auto text = form::copiedByShortcut(selection, newest_->text()))
        copyText(*text);
    else
        refuse_(); // and the clipboard as it was
}

void PickCopy::showKeyboardMenu(const QPoint& globalPosition) const {
    QMenu menu(window_);
    QMenu* each = menu.addMenu(designText(form::kCopyMenuItem));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const form::CopyTarget& target = form::kCopyTargets[i];
        QLabel* label = labels_[i];
        if (i > 0 && form::kCopyTargets[i - 1].slot && !target.slot)
            each->addSeparator();
        const QString item = form::copyMenuItem(designText(target.place), label->text());
        QAction* copy = each->addAction(item, label, [label] { copyText(label->text()); });
        copy->setEnabled(offers(i));
    }
    // At the focused control, where the keyboard is.
    const QWidget* focus = QApplication::focusWidget();
    menu.exec(focus ? focus->mapToGlobal(QPoint(0, focus->height())) : globalPosition);
}

void PickCopy::showMenu(std::size_t i, const QPoint& position) const {
    QLabel* label = labels_[i];
    QMenu menu(label);
    QAction* copy = menu.addAction(designText(form::kCopyMenuItem), label,
                                   [label] { copyText(selectedOrWhole(label)); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(offers(i));
    menu.exec(label->mapToGlobal(position));
}

} // namespace yomisuke

#include "pick_copy.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace yomisuke {
namespace {

void copyText(const QString& text) {
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QString selectedOrWhole(const QLabel* label) {
    return label->hasSelectedText() ? label->selectedText() : label->text();
}

// Lets Ctrl+C past a text field that has nothing selected, to the window's
// shortcut; a field with a selection copies it as usual.
class CopyPassThrough : public QObject {
  public:
    explicit CopyPassThrough(QAbstractSpinBox* field) : QObject(field), field_(field) {
        field->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const QLineEdit* editor = field_->findChild<QLineEdit*>();
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && editor &&
            !editor->hasSelectedText()) {
            event->ignore();
            return true;
        }
        return false;
    }

  private:
    const QAbstractSpinBox* field_;
};

} // namespace

PickCopy::PickCopy(QWidget* window, const QTimer* spinTimer, QAbstractSpinBox* field,
                   std::vector<QLabel*> slots, std::vector<QLabel*> lines)
    : QObject(window), spinTimer_(spinTimer), slots_(std::move(slots)), lines_(std::move(lines)) {
    // A label that has the focus and a selection takes Ctrl+C itself; this
    // shortcut serves the rest of the window.
    auto* shortcut = new QShortcut(QKeySequence::Copy, window);
    connect(shortcut, &QShortcut::activated, this, &PickCopy::copyFromKeyboard);
    // So would the field, even with nothing selected: then it copies nothing,
    // and the pick it should copy is lost.
    new CopyPassThrough(field);

    for (const auto* labels : {&slots_, &lines_}) {
        for (QLabel* label : *labels) {
            updateSelectable(label, false);
            label->installEventFilter(this);
            label->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(label, &QWidget::customContextMenuRequested, this,
                    [this, label](const QPoint& position) { showMenu(label, position); });
        }
    }
}

void PickCopy::labelsChanged() {
    for (const auto* labels : {&slots_, &lines_}) {
        for (QLabel* label : *labels) {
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
}

bool PickCopy::eventFilter(QObject* watched, QEvent* event) {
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
    for (const auto* labels : {&slots_, &lines_}) {
        const auto found = std::find(labels->begin(), labels->end(), object);
        if (found != labels->end())
            return *found;
    }
    return nullptr;
}

bool PickCopy::spinning(const QLabel* label) const {
    return spinTimer_->isActive() && std::find(slots_.begin(), slots_.end(), label) != slots_.end();
}

void PickCopy::copyFromKeyboard() const {
    for (const auto* labels : {&slots_, &lines_}) {
        for (const QLabel* label : *labels) {
            if (label->hasSelectedText()) {
                copyText(label->selectedText());
                return;
            }
        }
    }
    copyText(lines_.front()->text());
}

void PickCopy::showMenu(QLabel* label, const QPoint& position) const {
    QMenu menu(label);
    QAction* copy = menu.addAction(QStringLiteral("コピー(&C)"), label,
                                   [label] { copyText(selectedOrWhole(label)); });
    copy->setShortcut(QKeySequence::Copy);
    // A spinning slot shows a number only passing by, not a pick.
    copy->setEnabled(!label->text().isEmpty() && !spinning(label));
    menu.exec(label->mapToGlobal(position));
}

} // namespace yomisuke

#include "spin_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QWheelEvent>

#include <utility>

namespace yomisuke {
namespace {

std::u16string_view utf16(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    // Not WheelFocus: a wheel turned over the field on its way down the window
    // neither takes the focus nor changes the maximum.
    setFocusPolicy(Qt::StrongFocus);
    // The style says Ctrl steps by one as any step (FormStyle), but Qt reads
    // that only when the style changes, and a field made under the
    // application's style never sees a change.
    QEvent styleChange(QEvent::StyleChange);
    QSpinBox::changeEvent(&styleChange);
}

// Every text is acceptable: it reads as a value in range (valueFromText), so
// the value follows the text as it is typed, and any text can be pasted. Every
// edit passes here, so full-width digits turn ASCII however they arrive.
QValidator::State SpinEdit::validate(QString& input, int& /*pos*/) const {
    std::u16string text(utf16(input));
    form::narrowDigits(text);
    if (utf16(input) != text)
        input = QString::fromStdU16String(text);
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString& /*input*/) const {}

int SpinEdit::valueFromText(const QString& /*text*/) const {
    return form::fieldValue(utf16(typedText()), range());
}

// What an input method is composing is not typed yet: the line edit has given
// up the old text as composing began, but the value stays what was there
// until the composing brings something.
QString SpinEdit::typedText() const {
    return beforeComposing_ ? beforeComposing_->text : lineEdit()->displayText();
}

form::SpinRange SpinEdit::range() const {
    return {minimum(), maximum(), value()};
}

void SpinEdit::stepBy(int steps) {
    // A step is made on the field as typed: a composition still open goes.
    putBackIfComposing();
    setValue(form::steppedValue(utf16(typedText()), steps, range()));
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    const QString typed = typedText();
    StepEnabled enabled = StepNone;
    if (form::canStepUp(utf16(typed), range()))
        enabled |= StepUpEnabled;
    if (form::canStepDown(utf16(typed), range()))
        enabled |= StepDownEnabled;
    return enabled;
}

bool SpinEdit::acceptsTyped(const QKeyEvent& event) const {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QString text = event.text();
    return form::takesKeystroke(
        {.text = utf16(text),
         .isReturn = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter,
         .control = modifiers.testFlag(Qt::ControlModifier),
         .alt = modifiers.testFlag(Qt::AltModifier)},
        utf16(locale().decimalPoint()));
}

bool SpinEdit::acceptsText(const QString& text) const {
    return form::takesText(utf16(text), utf16(locale().decimalPoint()));
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Qt steps by ten here; the field steps by one, with the arrows only.
        event->accept();
        return;
    default:
        if (!acceptsTyped(*event)) {
            QApplication::beep();
            event->accept();
            return;
        }
        // A key the input method let through edits the field as typed; what
        // it was composing is gone.
        if (!event->text().isEmpty())
            putBackIfComposing();
    }
    QSpinBox::keyPressEvent(event);
}

// An input method's text is typing too: what a key could not bring in is
// refused whole, with the beep a key gets, and the field is left as it was.
// What is being composed still shows; the line edit removes a selection as
// composing begins, so the text before it is kept to put back should the
// composing bring nothing.
// (The spin box hands such events to its line edit before any handler of its own.)
bool SpinEdit::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::InputMethod:
        return takeInput(*static_cast<QInputMethodEvent*>(event));
    case QEvent::ShortcutOverride:
        // Ctrl+C with nothing selected would copy nothing here: it goes on to
        // the window's shortcut, which copies the newest pick.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
            !lineEdit()->hasSelectedText()) {
            event->ignore();
            return true;
        }
        return QSpinBox::event(event);
    case QEvent::FocusOut:
        // Qt asks the input method to commit before the focus moves; what is
        // still composing then was never committed, and goes as if cancelled.
        // A window or a menu taking the focus for a while leaves it open.
        if (const auto reason = static_cast<QFocusEvent*>(event)->reason();
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            putBackIfComposing();
        return QSpinBox::event(event);
    default:
        return QSpinBox::event(event);
    }
}

bool SpinEdit::takeInput(QInputMethodEvent& input) {
    QLineEdit* editor = lineEdit();
    const bool composing = !input.preeditString().isEmpty();
    const auto edit = [editor] {
        return Edit{editor->text(), editor->cursorPosition(), editor->selectionStart(),
                    editor->selectionLength()};
    };
    if (composing && !beforeComposing_)
        beforeComposing_ = edit();
    // Composing is over: what it commits is typed, and the value follows it.
    const std::optional<Edit> before =
        composing ? std::nullopt : std::exchange(beforeComposing_, std::nullopt);
    const bool taken = acceptsText(input.commitString());
    if (taken) {
        QSpinBox::event(&input);
    } else {
        QApplication::beep();
        QInputMethodEvent refused(input.preeditString(), input.attributes());
        QSpinBox::event(&refused);
    }
    // If it brought nothing (refused or cancelled), the field is as it was.
    if (before && (!taken || input.commitString().isEmpty()))
        putBack(*before);
    // Text committed as composing goes on is typed: the value follows it, and
    // a cancel of what is composed next comes back to it.
    if (composing && taken && !input.commitString().isEmpty()) {
        beforeComposing_ = edit();
        interpretText();
    }
    input.accept();
    return true;
}

void SpinEdit::putBackIfComposing() {
    if (const std::optional<Edit> before = std::exchange(beforeComposing_, std::nullopt))
        putBack(*before);
}

void SpinEdit::putBack(const Edit& before) {
    QLineEdit* editor = lineEdit();
    editor->setText(before.text);
    if (before.selectionLength > 0)
        editor->setSelection(before.selectionStart, before.selectionLength);
    else
        editor->setCursorPosition(before.cursor);
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QSpinBox::wheelEvent(event);
}

} // namespace yomisuke

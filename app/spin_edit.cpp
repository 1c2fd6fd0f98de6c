#include "spin_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

namespace yomisuke {
namespace {

bool isControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

bool isFullWidthDigit(QChar c) {
    return c >= u'\uFF10' && c <= u'\uFF19';
}

bool isDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || isFullWidthDigit(c);
}

// "９９" as "99"; everything else as it is.
void narrowDigits(QString& text) {
    for (QChar& c : text)
        if (isFullWidthDigit(c))
            c = QChar(u'0' + (c.unicode() - u'\uFF10'));
}

} // namespace

std::optional<int> integerInText(QStringView text) {
    // Anything past Latin-1 narrows to '?', which no number takes.
    const QByteArray narrow = text.toLatin1();
    const char* first = narrow.cbegin();
    const char* const last = narrow.cend();
    while (first != last && *first == ' ')
        ++first;
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '+' || *first == '-'))
        ++first;
    const bool hexadecimal = first != last && *first == '$';
    if (hexadecimal)
        ++first;
    // Unsigned, so that from_chars takes no second sign, and 2^31 fits for
    // the negative end.
    std::uint32_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude, hexadecimal ? 16 : 10);
    if (error != std::errc() || end != last)
        return std::nullopt;
    const std::int64_t value = negative ? -std::int64_t{magnitude} : std::int64_t{magnitude};
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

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
    narrowDigits(input);
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString& /*input*/) const {}

int SpinEdit::valueFromText(const QString& text) const {
    // What an input method is composing is not typed yet: the line edit has
    // given up the old text as composing began, but the value stays what was
    // there until the composing brings something.
    const QString& typed = beforeComposing_ ? beforeComposing_->text : text;
    return static_cast<int>(
        std::clamp<long long>(integerInText(typed).value_or(minimum()), minimum(), maximum()));
}

long long SpinEdit::rawValue() const {
    const QString& typed = beforeComposing_ ? beforeComposing_->text : lineEdit()->displayText();
    return integerInText(typed).value_or(minimum());
}

// A step starts from the integer the text holds, out of range or not, and the
// result is clamped: Up on "100" shows 99, Down on "0" shows 3.
void SpinEdit::stepBy(int steps) {
    // A step is made on the field as typed: a composition still open goes.
    putBackIfComposing();
    setValue(static_cast<int>(std::clamp<long long>(rawValue() + steps, minimum(), maximum())));
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    const long long raw = rawValue();
    StepEnabled enabled = StepNone;
    if (raw < maximum())
        enabled |= StepUpEnabled;
    if (raw > minimum())
        enabled |= StepDownEnabled;
    return enabled;
}

bool SpinEdit::acceptsTyped(const QKeyEvent& event) const {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return false;
    // Shortcuts (copy, paste, undo…) go through. With Alt or the logo key
    // held a key still types its character, so it is judged as typed; keys
    // that bring no character go through.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier))
        return true;
    return acceptsText(event.text());
}

bool SpinEdit::acceptsText(const QString& text) const {
    const QString decimalPoint = locale().decimalPoint();
    return std::all_of(text.begin(), text.end(), [&decimalPoint](QChar c) {
        return isControl(c) || isDigit(c) || c == u'+' || c == u'-' || decimalPoint.contains(c);
    });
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

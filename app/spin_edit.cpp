#include "spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace yomisuke {
namespace {

int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int digit = base;
    if (u >= u'0' && u <= u'9')
        digit = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        digit = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        digit = u - u'A' + 10;
    return digit < base ? digit : -1;
}

bool isControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

} // namespace

std::optional<int> integerInText(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    }
    if (i == text.size())
        return std::nullopt;

    // The magnitude may reach 2^31 for a negative number; stop past that.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > kLimit)
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {}

// Every text is acceptable: it reads as a value in range (valueFromText), so
// the value follows the text as it is typed, and any text can be pasted.
QValidator::State SpinEdit::validate(QString& /*input*/, int& /*pos*/) const {
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString& /*input*/) const {}

int SpinEdit::valueFromText(const QString& text) const {
    return static_cast<int>(
        std::clamp<long long>(integerInText(text).value_or(minimum()), minimum(), maximum()));
}

long long SpinEdit::rawValue() const {
    return integerInText(lineEdit()->displayText()).value_or(minimum());
}

// A step starts from the integer the text holds, out of range or not, and the
// result is clamped: Up on "100" shows 99, Down on "0" shows 3.
void SpinEdit::stepBy(int steps) {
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
    // Shortcuts (copy, paste, undo…) and keys without a character go through.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    const QString decimalPoint = locale().decimalPoint();
    const QString text = event.text();
    return std::all_of(text.begin(), text.end(), [&decimalPoint](QChar c) {
        return isControl(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
               decimalPoint.contains(c);
    });
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    if (!acceptsTyped(*event)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

} // namespace yomisuke

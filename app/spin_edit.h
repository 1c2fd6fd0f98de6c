#pragma once

#include <QSpinBox>
#include <QStringView>

#include <optional>

namespace yomisuke {

// The integer a spin field's text holds: optional leading spaces, an optional
// sign, then decimal digits or "$" and hexadecimal digits, within the signed
// 32-bit range. Anything else holds no integer.
std::optional<int> integerInText(QStringView text);

// The integer spin field of the window (SpinEdit1). Its text reads as the
// integer it holds, clamped to the range; a text that holds none reads as the
// minimum. So the handlers only ever read a value in range, even while the
// field has the focus with any text in it, and losing the focus shows what
// they read. Typing, by keys or through an input method, takes digits, signs
// and the decimal separator only; paste brings any text. Full-width digits,
// which a Japanese input method types, arrive as the ASCII digits they stand
// for; while an input method composes, the value stays what was last typed
// or committed. The value steps by 1, Ctrl held or not, with the arrows, the
// Up and Down keys, and the wheel while the field has the focus. Ctrl+C with
// nothing selected is left to the window.
class SpinEdit : public QSpinBox {
    Q_OBJECT

  public:
    explicit SpinEdit(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

  protected:
    bool event(QEvent* event) override;
    int valueFromText(const QString& text) const override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    struct Edit {
        QString text;
        int cursor;
        int selectionStart;
        int selectionLength;
    };

    // The integer the text holds, the minimum when it holds none; not clamped.
    long long rawValue() const;
    bool acceptsTyped(const QKeyEvent& event) const;
    bool acceptsText(const QString& text) const;
    bool takeInput(QInputMethodEvent& input);
    void putBack(const Edit& before);
    void putBackIfComposing();

    // The field as it stood when an input method began composing in it.
    std::optional<Edit> beforeComposing_;
};

} // namespace yomisuke

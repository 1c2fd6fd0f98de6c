#pragma once

#include "form/maximum_field.h"

#include <QSpinBox>
#include <QStringView>

#include <optional>

namespace yomisuke {

// The integer spin field of the window (SpinEdit1), with the maximum field's
// rules (form/maximum_field.h): any text reads as a value in range, and losing
// the focus shows what the handlers read; typing takes digits, signs and the
// decimal separator only; paste brings any text. Full-width digits arrive as
// the ASCII digits they stand for; while an input method composes, the value
// stays what was last typed or committed. The value steps by 1, Ctrl held or
// not, with the arrows, the Up and Down keys, and the wheel while the field
// has the focus. Ctrl+C with nothing selected is left to the window.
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

    // The text as typed: while an input method composes, the text before it.
    QString typedText() const;
    form::SpinRange range() const;
    bool acceptsTyped(const QKeyEvent& event) const;
    bool acceptsText(const QString& text) const;
    bool takeInput(QInputMethodEvent& input);
    void putBack(const Edit& before);
    void putBackIfComposing();

    // The field as it stood when an input method began composing in it.
    std::optional<Edit> beforeComposing_;
};

} // namespace yomisuke

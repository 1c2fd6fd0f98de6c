#include "field_accessible.h"

#include "accessible_text.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSpinBox>

namespace yomisuke {
namespace {

class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleValueInterface,
                        public PieceQueries,
                        public QAccessibleEditableTextInterface {
  public:
    explicit FieldAccessible(QSpinBox* field) : QAccessibleWidget(field, QAccessible::SpinBox) {
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(kind);
    }

    // The value, as the handlers read it.
    QVariant currentValue() const override { return field()->value(); }
    void setCurrentValue(const QVariant& value) override { field()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return field()->maximum(); }
    QVariant minimumValue() const override { return field()->minimum(); }
    QVariant minimumStepSize() const override { return field()->singleStep(); }

    // The text, as it stands in the field.
    QString text(int startOffset, int endOffset) const override {
        return editor()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(editor()->text().size()); }
    int cursorPosition() const override { return editor()->cursorPosition(); }
    void setCursorPosition(int position) override { editor()->setCursorPosition(position); }

    int selectionCount() const override { return editor()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && editor()->hasSelectedText()) {
            *startOffset = editor()->selectionStart();
            *endOffset = editor()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { editor()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        editor()->setSelection(startOffset, endOffset - startOffset);
    }

    // Where a character is on the screen: as far from the caret, which the
    // line edit places (scrolled, when the text is too long to show), as the
    // font's advances say.
    QRect characterRect(int offset) const override {
        const QLineEdit* line = editor();
        const QString content = line->text();
        if (offset < 0 || offset >= content.size())
            return {};
        const QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(line->font());
        const int left = caret.center().x() + metrics.horizontalAdvance(content.left(offset)) -
                         metrics.horizontalAdvance(content.left(line->cursorPosition()));
        const QRect local(left, caret.top(), metrics.horizontalAdvance(content.at(offset)),
                          caret.height());
        return QRect(line->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = editor()->mapFromGlobal(point);
        return editor()->rect().contains(local) ? editor()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        editor()->setCursorPosition(endIndex);
        editor()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // Edits arrive as a paste does: any text, read as the field reads it.
    void deleteText(int startOffset, int endOffset) override {
        editor()->setText(editor()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        editor()->setText(editor()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        editor()->setText(editor()->text().replace(startOffset, endOffset - startOffset, text));
    }

  private:
    QSpinBox* field() const { return static_cast<QSpinBox*>(widget()); }
    // Every spin box has its line of text as a direct child, made with it.
    QLineEdit* editor() const {
        return field()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

} // namespace

QAccessibleInterface* fieldAccessible(const QString& className, QObject* object) {
    if (className == QLatin1StringView("QSpinBox"))
        if (auto* field = qobject_cast<QSpinBox*>(object))
            return new FieldAccessible(field);
    return nullptr;
}

} // namespace yomisuke

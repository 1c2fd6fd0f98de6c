#include "label_accessible.h"

#include "accessible_text.h"
#include "form/spoken_pick.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace yomisuke {
namespace {

class LabelAccessible : public QAccessibleWidget, public PieceQueries {
  public:
    explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // An empty history line is named by its row, so a reader walking
            // the history hears where it is and that it holds no pick yet.
            const QString row = widget()->accessibleDescription();
            if (label()->text().isEmpty() && !row.isEmpty())
                return row + QStringLiteral("（空き）");
            // A history line is named by its pick as a voice should read it.
            if (!row.isEmpty())
                return QString::fromStdString(form::spokenPick(label()->text().toStdString()));
            return label()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QString text(int startOffset, int endOffset) const override {
        return label()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(label()->text().size()); }

    int selectionCount() const override { return label()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && label()->hasSelectedText()) {
            *startOffset = label()->selectionStart();
            *endOffset = *startOffset + static_cast<int>(label()->selectedText().size());
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { label()->setSelection(0, 0); }
    void setSelection(int, int startOffset, int endOffset) override {
        // Labels are made selectable only when needed (they keep a text
        // document while they are); a selection asked for here is such a need.
        if (!label()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse))
            label()->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

  private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

} // namespace

QAccessibleInterface* labelAccessible(const QString& className, QObject* object) {
    if (className == QLatin1StringView("QLabel"))
        if (auto* label = qobject_cast<QLabel*>(object))
            return new LabelAccessible(label);
    return nullptr;
}

} // namespace yomisuke

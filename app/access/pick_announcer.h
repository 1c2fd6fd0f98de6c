#pragma once

#include <QString>
#include <QWidget>

class QAccessibleInterface;

namespace yomisuke {

// Tells a screen reader a pick the moment it lands, wherever the focus is.
// Qt 6.4 has no call for that, and readers ignore label changes away from the
// focus; what they do speak unasked is a notification that appears. This widget
// is such a notification for assistive technology only: it has no size and
// draws nothing, its accessible role is Notification, its name the text, and
// announce() makes it appear anew.
class PickAnnouncer : public QWidget {
    Q_OBJECT

  public:
    explicit PickAnnouncer(QWidget* parent);

    void announce(const QString& text);
    const QString& text() const { return text_; }

  private:
    QString text_;
};

// Its accessible interface, a notification: a factory for QAccessible::installFactory.
QAccessibleInterface* announcerAccessible(const QString& className, QObject* object);

} // namespace yomisuke

#include "pick_announcer.h"

#include <QAccessibleWidget>

namespace yomisuke {
namespace {

class AnnouncerAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncerAccessible(PickAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<const PickAnnouncer*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

QAccessibleInterface* announcerAccessible(const QString& className, QObject* object) {
    if (className == QLatin1StringView(PickAnnouncer::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AnnouncerAccessible(static_cast<PickAnnouncer*>(object));
    return nullptr;
}

PickAnnouncer::PickAnnouncer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PickAnnouncer"));
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide(); // until there is something to say
}

void PickAnnouncer::announce(const QString& text) {
    text_ = text;
    // Readers speak a notification when it starts showing; one still up from
    // the last pick first goes away.
    hide();
    show();
}

} // namespace yomisuke

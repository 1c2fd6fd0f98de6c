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

QAccessibleInterface* announcerFactory(const QString& className, QObject* object) {
    if (className == QLatin1StringView(PickAnnouncer::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AnnouncerAccessible(static_cast<PickAnnouncer*>(object));
    return nullptr;
}

} // namespace

PickAnnouncer::PickAnnouncer(QWidget* parent) : QWidget(parent) {
    static const bool installed = (QAccessible::installFactory(announcerFactory), true);
    Q_UNUSED(installed);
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

#include "return_key.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace yomisuke {
namespace {

class ReturnAsSpace : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier,
                        QStringLiteral(" "), key->isAutoRepeat(),
                        static_cast<quint16>(key->count()));
        QCoreApplication::sendEvent(watched, &space);
        event->setAccepted(space.isAccepted());
        return true;
    }
};

} // namespace

void pressOnReturn(QAbstractButton* button) {
    button->installEventFilter(new ReturnAsSpace(button));
}

} // namespace yomisuke

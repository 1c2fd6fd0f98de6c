#include "slot_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace yomisuke {

SlotLabel::SlotLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // The picture covers the whole slot, background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SlotLabel::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    auto picture = pictures_.constFind(text());
    if (picture == pictures_.cend() || picture->devicePixelRatio() != ratio)
        picture = pictures_.insert(text(), drawPicture(ratio));
    QPainter(this).drawPixmap(0, 0, *picture);
}

// What a label paints for a plain text with no margin or indent: its
// background, its frame, and the text aligned in its contents.
QPixmap SlotLabel::drawPicture(qreal ratio) {
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(palette().color(backgroundRole()));
    QPainter painter(&picture);
    // What a painter on the label itself would take from it.
    painter.setFont(font());
    painter.setLayoutDirection(layoutDirection());
    drawFrame(&painter);
    const bool rightToLeft = text().isRightToLeft();
    const int flags =
        static_cast<int>(QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight,
                                                 alignment())) |
        (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                          foregroundRole());
    return picture;
}

// Whatever changes how a text looks makes every kept picture stale.
void SlotLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        pictures_.clear();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

void SlotLabel::resizeEvent(QResizeEvent* event) {
    pictures_.clear();
    QLabel::resizeEvent(event);
}

} // namespace yomisuke

#include "slot_label.h"

#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace yomisuke {

void SlotLabel::paintEvent(QPaintEvent* event) {
    if (!paintsFromPictures()) {
        QLabel::paintEvent(event);
        return;
    }
    const Look look = currentLook();
    if (!(look == look_)) {
        pictures_.clear();
        look_ = look;
    }
    QPixmap* picture = pictures_.object(text());
    if (picture == nullptr) {
        picture = new QPixmap(drawPicture(look));
        pictures_.insert(text(), picture);
    }
    QPainter(this).drawPixmap(0, 0, *picture);
}

bool SlotLabel::paintsFromPictures() const {
    return textFormat() == Qt::PlainText && textInteractionFlags() == Qt::NoTextInteraction &&
           !testAttribute(Qt::WA_StyleSheet) && frameWidth() == 0 && margin() == 0 && indent() <= 0;
}

SlotLabel::Look SlotLabel::currentLook() const {
    QStyleOption option;
    option.initFrom(this);
    return {font(), option.palette, option.state, contentsRect(), alignment(), devicePixelRatioF()};
}

// What a plain label paints for such a text: its background, and the text
// aligned in its contents.
QPixmap SlotLabel::drawPicture(const Look& look) {
    QPixmap picture(static_cast<int>(std::ceil(width() * look.ratio)),
                    static_cast<int>(std::ceil(height() * look.ratio)));
    picture.setDevicePixelRatio(look.ratio);
    picture.fill(look.palette.color(backgroundRole()));
    QPainter painter(&picture);
    // What a painter on the label itself would take from it.
    painter.setFont(look.font);
    painter.setLayoutDirection(layoutDirection());
    const bool rightToLeft = text().isRightToLeft();
    const int flags = static_cast<int>(QStyle::visualAlignment(
                          rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, look.alignment)) |
                      (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&painter, look.contents, flags, look.palette, isEnabled(), text(),
                          foregroundRole());
    return picture;
}

} // namespace yomisuke

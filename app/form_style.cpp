/*
 * Draws group box frames itself and leaves every other primitive to the proxied style.
 */
#include "form_style.h"

#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace yomisuke {

void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameGroupBox) {
        // Sunken, line width 1, no mid-line: a dark and a light line, 2 pixels together.
        qDrawShadeRect(painter, option->rect, option->palette, true, 1, 0);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace yomisuke

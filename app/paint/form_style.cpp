#include "form_style.h"

#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace yomisuke {
namespace {

constexpr int kCaptionLeft = 8; // from the box's left edge to the caption
constexpr int kCaptionGap = 2;  // the top line stops this far from the caption

// Checkable group boxes keep the platform's look; the window has none.
const QStyleOptionGroupBox* plainGroupBox(QStyle::ComplexControl control,
                                          const QStyleOptionComplex* option) {
    if (control != QStyle::CC_GroupBox)
        return nullptr;
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (!box || (box->subControls & QStyle::SC_GroupBoxCheckBox))
        return nullptr;
    return box;
}

// The caption's line box, and the frame whose top line runs through its middle.
QRect captionRect(const QStyleOptionGroupBox& box) {
    if (box.text.isEmpty())
        return {};
    const QFontMetrics& metrics = box.fontMetrics;
    const int room = box.rect.width() - kCaptionLeft - kCaptionGap;
    return {box.rect.left() + kCaptionLeft, box.rect.top(),
            std::min(metrics.horizontalAdvance(box.text), room), metrics.height()};
}

QRect frameRect(const QStyleOptionGroupBox& box) {
    return box.rect.adjusted(0, box.fontMetrics.height() / 2, 0, 0);
}

} // namespace

void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameGroupBox) {
        qDrawShadeRect(painter, option->rect, option->palette, true, 1, 0);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (const auto* box = plainGroupBox(control, option)) {
        drawGroupBox(*box, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void FormStyle::drawGroupBox(const QStyleOptionGroupBox& box, QPainter* painter,
                             const QWidget* widget) const {
    const QRect caption = captionRect(box);
    if (box.subControls & SC_GroupBoxFrame) {
        painter->save();
        if (!caption.isEmpty()) {
            // The line is interrupted behind the caption, so no stroke of the
            // caption is lost to it, whatever the background.
            QRegion around(box.rect);
            around -= caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0);
            painter->setClipRegion(around,
                                   painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(box);
        frame.features = box.features;
        frame.lineWidth = box.lineWidth;
        frame.midLineWidth = box.midLineWidth;
        frame.rect = frameRect(box);
        proxy()->drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
        painter->restore();
    }
    if ((box.subControls & SC_GroupBoxLabel) && !caption.isEmpty()) {
        proxy()->drawItemText(painter, caption,
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box.palette,
                              box.state & State_Enabled, box.text, QPalette::WindowText);
    }
}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const {
    if (const auto* box = plainGroupBox(control, option)) {
        switch (subControl) {
        case SC_GroupBoxFrame:
            return frameRect(*box);
        case SC_GroupBoxLabel:
            return captionRect(*box);
        case SC_GroupBoxContents:
            return box->rect.adjusted(2, box->fontMetrics.height(), -2, -2);
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect FormStyle::subElementRect(SubElement element, const QStyleOption* option,
                                const QWidget* widget) const {
    if (element == SE_RadioButtonClickRect)
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

void FormStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                             const QPalette& palette, bool enabled, const QString& text,
                             QPalette::ColorRole textRole) const {
    QRect box = rect;
    const int lineHeight = painter->fontMetrics().height();
    if ((flags & Qt::AlignVCenter) && lineHeight > box.height())
        box.setHeight(lineHeight);
    QProxyStyle::drawItemText(painter, box, flags, palette, enabled, text, textRole);
}

int FormStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_SpinBox_ClickAutoRepeatThreshold:
        return 400;
    case SH_SpinBox_ClickAutoRepeatRate:
        return 100;
    case SH_SpinBox_StepModifier:
        // With Ctrl held, a key, a click or the wheel still steps by one.
        return Qt::NoModifier;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace yomisuke

#include "label_paint.h"

#include <QColor>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace yomisuke {
namespace {

double relativeLuminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

void setColour(QLabel* label, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(role, colour);
    label->setPalette(palette);
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

void paintBlackOnWhite(QLabel* label) {
    setColour(label, QPalette::Window, Qt::white);
    setColour(label, QPalette::WindowText, Qt::black);
    label->setAutoFillBackground(true);
}

void paintBlackWhereReadable(QLabel* label, const QWidget* window) {
    constexpr double kReadable = 4.5;
    const QPalette& scheme = window->palette();
    const QColor background = scheme.color(QPalette::Window);
    const bool blackReads = contrastRatio(Qt::black, background) >= kReadable;
    setColour(label, QPalette::WindowText,
              blackReads ? QColor(Qt::black) : scheme.color(QPalette::WindowText));
}

void condenseToFit(QLabel* line) {
    QFont font = line->font();
    font.setStretch(QFont::Unstretched);
    const int room = line->contentsRect().width() - line->indent();
    const int natural = QFontMetrics(font).horizontalAdvance(line->text());
    if (natural > room) {
        // Glyph advances round to whole pixels, so the first guess can be a
        // pixel too wide: narrow further until it fits.
        int stretch = std::max(1, room * 100 / natural);
        font.setStretch(stretch);
        while (stretch > 1 && QFontMetrics(font).horizontalAdvance(line->text()) > room)
            font.setStretch(--stretch);
    }
    if (font != line->font())
        line->setFont(font);
}

} // namespace yomisuke

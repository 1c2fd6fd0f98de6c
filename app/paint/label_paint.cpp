#include "label_paint.h"

#include "form/colours.h"

#include <QColor>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cstdint>

namespace yomisuke {
namespace {

form::Rgb rgb(const QColor& colour) {
    const QColor c = colour.toRgb();
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

void setColour(QLabel* label, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(role, colour);
    label->setPalette(palette);
}

} // namespace

void paintBlackOnWhite(QLabel* label) {
    setColour(label, QPalette::Window, Qt::white);
    setColour(label, QPalette::WindowText, Qt::black);
    label->setAutoFillBackground(true);
}

void paintBlackWhereReadable(QLabel* label, const QWidget* window) {
    const QPalette& scheme = window->palette();
    const bool blackReads = form::blackReadsOn(rgb(scheme.color(QPalette::Window)));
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

#pragma once

class QLabel;
class QWidget;

namespace yomisuke {

// A label that forces a white background forces black text with it, so no
// colour scheme can put its light text on the white box.
void paintBlackOnWhite(QLabel* label);

// Black text on the window's own background, as designed, where black reads
// on it; on a dark scheme the scheme's text colour instead. Call again when
// the palette changes.
void paintBlackWhereReadable(QLabel* label, const QWidget* window);

// A history line is a fixed box: a text wider than the box is drawn condensed
// just enough to fit, so no digit of a pick is ever cut. The text itself (what
// is read out and copied) stays whole.
void condenseToFit(QLabel* line);

} // namespace yomisuke

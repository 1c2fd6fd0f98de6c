#pragma once

#include <QFont>

namespace yomisuke {

// The window asks for the Japanese fonts it was designed with; where they are
// missing, the metric-compatible IPA fonts stand in.
void registerFontSubstitutes();

QFont proportionalFont(int pixelSize);  // "ＭＳ Ｐゴシック"
QFont monospaceBoldFont(int pixelSize); // "ＭＳ ゴシック", bold

} // namespace yomisuke

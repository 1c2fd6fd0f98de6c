#include "fonts.h"

namespace yomisuke {
namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

void registerFontSubstitutes() {
    // insertSubstitution ignores a substitute it already has.
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
}

QFont proportionalFont(int pixelSize) {
    QFont font(kPGothic);
    font.setPixelSize(pixelSize);
    return font;
}

QFont monospaceBoldFont(int pixelSize) {
    QFont font(kGothic);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace yomisuke

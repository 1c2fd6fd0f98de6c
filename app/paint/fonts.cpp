#include "fonts.h"

namespace yomisuke {

void registerFontSubstitutes() {
    // insertSubstitution ignores a substitute it already has.
    QFont::insertSubstitution(designText(form::kSlotFont.family), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(designText(form::kWindowFont.family), QStringLiteral("IPAPGothic"));
}

QFont designFont(const form::Font& font) {
    QFont qfont(designText(font.family));
    qfont.setPixelSize(font.pixelHeight);
    qfont.setBold(font.bold);
    return qfont;
}

} // namespace yomisuke

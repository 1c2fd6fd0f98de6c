#pragma once

#include "form/form_design.h"

#include <QFont>

namespace yomisuke {

// The window asks for the Japanese fonts it was designed with; where they are
// missing, the metric-compatible IPA fonts stand in.
void registerFontSubstitutes();

// A font of the form's design: its family, pixel height and weight.
QFont designFont(const form::Font& font);

// A text of the form's design, which holds them in UTF-8.
inline QString designText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace yomisuke

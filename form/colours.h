#pragma once

#include <cstdint>

// How readable a text colour is on a background, for both windows: where they
// draw black as designed, and where they take the scheme's text colour.
namespace yomisuke::form {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The contrast ratio of two sRGB colours, the lighter's relative luminance
// over the darker's (each plus 0.05): 1 for the same colour, 21 for black on
// white.
double contrastRatio(Rgb a, Rgb b);

// Text that reaches this ratio reads at normal sizes (WCAG's level AA).
inline constexpr double kReadableContrast = 4.5;

// Whether black text reads on that background.
bool blackReadsOn(Rgb background);

} // namespace yomisuke::form

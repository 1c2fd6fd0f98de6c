#include "form/colours.h"

#include <algorithm>
#include <cmath>

namespace yomisuke::form {
namespace {

double relativeLuminance(Rgb colour) {
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

} // namespace

double contrastRatio(Rgb a, Rgb b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool blackReadsOn(Rgb background) {
    return contrastRatio({0, 0, 0}, background) >= kReadableContrast;
}

} // namespace yomisuke::form

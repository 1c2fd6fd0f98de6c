#include "maximum_field.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace yomisuke::form {
namespace {

constexpr bool isFullWidthDigit(char16_t c) {
    return c >= u'\uFF10' && c <= u'\uFF19';
}

constexpr bool isDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || isFullWidthDigit(c);
}

// C0 and C1 controls: backspace, tab and the like, which edit rather than type.
constexpr bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The control characters keys bring with Ctrl held that the field has a use
// for: select all, copy, Backspace, paste, cut, redo, undo, and DEL, which
// Ctrl+Backspace brings on Windows (Ctrl+Delete elsewhere) and which deletes
// a word. Any other would at best do nothing, at worst stand in the text
// (Windows' EDIT shows DEL as a character) and leave it holding no number.
constexpr bool isFieldsControl(char16_t c) {
    switch (c) {
    case 0x01:
    case 0x03:
    case 0x08:
    case 0x16:
    case 0x18:
    case 0x19:
    case 0x1A:
    case 0x7F:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<int> integerInText(std::u16string_view text) {
    // Only ASCII can be part of a number: anything else narrows to a byte no
    // number takes.
    std::string narrow(text.size(), '?');
    std::transform(text.begin(), text.end(), narrow.begin(),
                   [](char16_t c) { return c < 0x80 ? static_cast<char>(c) : '?'; });
    const char* first = narrow.data();
    const char* const last = first + narrow.size();
    while (first != last && *first == ' ')
        ++first;
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '+' || *first == '-'))
        ++first;
    const bool hexadecimal = first != last && *first == '$';
    if (hexadecimal)
        ++first;
    // Unsigned, so that from_chars takes no second sign, and 2^31 fits for
    // the negative end.
    std::uint32_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude, hexadecimal ? 16 : 10);
    if (error != std::errc() || end != last)
        return std::nullopt;
    const std::int64_t value = negative ? -std::int64_t{magnitude} : std::int64_t{magnitude};
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

namespace {

// The integer the text holds, the minimum when it holds none; not clamped,
// so that a step starts from what is shown.
long long rawValue(std::u16string_view text, const SpinRange& range) {
    return integerInText(text).value_or(range.minimum);
}

} // namespace

int fieldValue(std::u16string_view text, const SpinRange& range) {
    return static_cast<int>(
        std::clamp<long long>(rawValue(text, range), range.minimum, range.maximum));
}

int steppedValue(std::u16string_view text, int steps, const SpinRange& range) {
    return static_cast<int>(
        std::clamp<long long>(rawValue(text, range) + steps, range.minimum, range.maximum));
}

bool canStepUp(std::u16string_view text, const SpinRange& range) {
    return rawValue(text, range) < range.maximum;
}

bool canStepDown(std::u16string_view text, const SpinRange& range) {
    return rawValue(text, range) > range.minimum;
}

std::u16string correctedText(std::u16string_view text, const SpinRange& range) {
    const std::string digits = std::to_string(fieldValue(text, range));
    return {digits.begin(), digits.end()};
}

void narrowDigits(std::u16string& text) {
    for (char16_t& c : text)
        if (isFullWidthDigit(c))
            c = static_cast<char16_t>(u'0' + (c - u'\uFF10'));
}

bool takesText(std::u16string_view text, std::u16string_view decimalPoint) {
    return std::all_of(text.begin(), text.end(), [decimalPoint](char16_t c) {
        return isControl(c) || isDigit(c) || c == u'+' || c == u'-' ||
               decimalPoint.find(c) != std::u16string_view::npos;
    });
}

bool takesKeystroke(const Keystroke& key, std::u16string_view decimalPoint) {
    if (key.isReturn)
        return false;
    if (key.control && !key.alt)
        return std::all_of(key.text.begin(), key.text.end(),
                           [](char16_t c) { return !isControl(c) || isFieldsControl(c); });
    return takesText(key.text, decimalPoint);
}

} // namespace yomisuke::form

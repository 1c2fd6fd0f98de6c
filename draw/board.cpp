#include "draw/board.h"

#include <charconv>
#include <stdexcept>

namespace yomisuke {

std::string numberText(std::int32_t value) {
    char buffer[12];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

std::string notAnIntegerMessage(std::string_view text) {
    std::string message(1, '\'');
    message.append(text).append("' is not a valid integer value");
    return message;
}

} // namespace

NotAnInteger::NotAnInteger(std::string_view text)
    : std::invalid_argument(notAnIntegerMessage(text)), text_(text) {}

std::int32_t parseNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc{} || result.ptr != end)
        throw NotAnInteger(text);
    return value;
}

std::int32_t SlotValue(std::string_view text) {
    return text.empty() ? 1 : parseNumber(text);
}

} // namespace yomisuke

#pragma once

#include "draw/bet_kind.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace yomisuke {

// What a handler reads from and writes back to the window: the slot texts
// (Label1 … Label3), the hidden last draws (Label4 … Label6), the separators
// (Label7, Label8) and the options. Texts are UTF-8.
struct Board {
    std::array<std::string, 3> slots;
    std::array<std::string, 3> lastDraws{"0", "0", "0"};
    std::string separator1{kArrow};
    std::string separator2{kIdeographicSpace};
    bool repeatsAllowed = false;
    BetKind kind = BetKind::TwoInOrder;
    std::int32_t maximum = 18;

    bool operator==(const Board&) const = default;
};

// Canonical decimal: no spaces, no plus sign, no leading zeros.
std::string numberText(std::int32_t value);

// What parseNumber throws for a text that holds no number it reads; the text
// it was given, for a window to say in its own words.
class NotAnInteger : public std::invalid_argument {
  public:
    explicit NotAnInteger(std::string_view text);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Reads an optional minus sign and decimal digits within 32 bits, the form
// numberText writes. Not only that form: leading zeros and "-0" read as the
// number they spell ("007" as 7, "-0" as 0). Anything else, an empty text,
// spaces, a plus sign or a number out of range, throws NotAnInteger.
std::int32_t parseNumber(std::string_view text);

// A slot's number: an empty slot reads as 1.
std::int32_t SlotValue(std::string_view text);

} // namespace yomisuke

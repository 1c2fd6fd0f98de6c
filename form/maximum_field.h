#pragma once

#include "form_design.h"

#include <optional>
#include <string>
#include <string_view>

// The rules of the maximum field (SpinEdit1), whatever draws it. Its text
// reads as the integer it holds, clamped to the range; a text that holds none
// reads as the minimum. So the handlers only ever read a value in range, even
// while the field has the focus with any text in it, and losing the focus
// shows what they read. Texts are UTF-16, as both windows hold them.
namespace yomisuke::form {

// The integer a text holds: optional leading spaces, an optional sign, then
// decimal digits or "$" and hexadecimal digits, within the signed 32-bit
// range. Anything else holds no integer.
std::optional<int> integerInText(std::u16string_view text);

// What the handlers read: the raw value clamped to the range.
int fieldValue(std::u16string_view text, const SpinRange& range = kMaximumRange);

// A step starts from the integer the text holds, in range or not, and the
// result is clamped: Up on "100" gives 99, Down on "0" gives 3.
int steppedValue(std::u16string_view text, int steps, const SpinRange& range = kMaximumRange);
bool canStepUp(std::u16string_view text, const SpinRange& range = kMaximumRange);
bool canStepDown(std::u16string_view text, const SpinRange& range = kMaximumRange);

// The text the field shows once it loses the focus: the value it read.
std::u16string correctedText(std::u16string_view text, const SpinRange& range = kMaximumRange);

// Full-width digits, which a Japanese input method types, as the ASCII digits
// they stand for: "９９" as "99"; everything else as it is.
void narrowDigits(std::u16string& text);

// Typing, by keys or through an input method's committed text, brings digits
// (full-width too), signs, the locale's decimal separator and control
// characters only; paste brings any text.
bool takesText(std::u16string_view text, std::u16string_view decimalPoint);

// A key typed into the field. Return and Enter type nothing there. Shortcuts
// (Ctrl without Alt: copy, paste, undo…) go through, but not the control
// characters of Ctrl+letters the field has no use for; with Alt or the logo key
// held a key still types its character, so it is judged as typed.
struct Keystroke {
    std::u16string_view text;
    bool isReturn = false;
    bool control = false;
    bool alt = false;
};
bool takesKeystroke(const Keystroke& key, std::u16string_view decimalPoint);

} // namespace yomisuke::form

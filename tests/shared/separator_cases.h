#pragma once

#include "form/form_design.h"

#include <span>

// The signs between the slots for each ticket type, shown only once a tick
// runs: one table for both windows' tests, in an order that changes both
// signs, one sign and back.
namespace yomisuke::testing {

struct SeparatorCase {
    form::RadioId button;
    const char* separator1;
    const char* separator2;
};

inline constexpr SeparatorCase kSeparatorCases[] = {
    {form::Id::RadioButton5, "→", "→"},
    {form::Id::RadioButton6, "－", "－"},
    {form::Id::RadioButton4, "－", "\u3000"},
    {form::Id::RadioButton3, "→", "\u3000"},
};

} // namespace yomisuke::testing

#pragma once

#include <string_view>

namespace yomisuke {

// The ticket type, chosen by the four radio buttons of "式別".
enum class BetKind { TwoInOrder, TwoAnyOrder, ThreeInOrder, ThreeAnyOrder };

inline constexpr BetKind kBetKinds[] = {BetKind::TwoInOrder, BetKind::TwoAnyOrder,
                                        BetKind::ThreeInOrder, BetKind::ThreeAnyOrder};

struct BetKindInfo {
    int places;
    bool anyOrder; // shown sorted ascending; else in the order drawn
    std::string_view separator1;
    std::string_view separator2;
    std::string_view historyPrefix;
    std::string_view historyJoiner;
};

// Texts are UTF-8: "→" U+2192, "－" U+FF0D, "　" U+3000.
inline constexpr std::string_view kArrow = "\u2192";
inline constexpr std::string_view kDash = "\uFF0D";
inline constexpr std::string_view kIdeographicSpace = "\u3000";

constexpr BetKindInfo betKindInfo(BetKind kind) {
    switch (kind) {
    case BetKind::TwoInOrder:
        return {2, false, kArrow, kIdeographicSpace, "2連単 ", kArrow};
    case BetKind::TwoAnyOrder:
        return {2, true, kDash, kIdeographicSpace, "2連複 ", kDash};
    case BetKind::ThreeInOrder:
        return {3, false, kArrow, kArrow, "3連単 ", kArrow};
    case BetKind::ThreeAnyOrder:
        return {3, true, kDash, kDash, "3連複 ", kDash};
    }
    return {};
}

constexpr bool isTwoPlace(BetKind kind) {
    return betKindInfo(kind).places == 2;
}

constexpr bool isAnyOrder(BetKind kind) {
    return betKindInfo(kind).anyOrder;
}

} // namespace yomisuke

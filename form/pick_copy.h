#pragma once

#include "form/form_design.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// What either window offers to copy, and when. A pick is copied from the
// slots or the history lines; the windows only read and write the texts.
namespace yomisuke::form {

// A label that holds a pick to copy, and the place it is named by in the
// keyboard's copy menu: a slot by its 着, a history line by its row number.
struct CopyTarget {
    LabelId label;
    std::string_view place;
    bool slot;
};

namespace detail {

constexpr CopyTarget copyTarget(std::size_t i) {
    if (i < kSlots.size())
        return {kSlots[i], component(kSlots[i]).accessibleName, true};
    const std::size_t row = i - kSlots.size();
    return {kHistoryLines[row], component(kRowNumbers[row]).caption, false};
}

template <std::size_t... I>
constexpr std::array<CopyTarget, sizeof...(I)> copyTargets(std::index_sequence<I...>) {
    return {copyTarget(I)...};
}

} // namespace detail

// The slots, then the history lines newest first: the order the keyboard's
// menu lists them in and Ctrl+C looks for a selection in.
inline constexpr auto kCopyTargets =
    detail::copyTargets(std::make_index_sequence<kSlots.size() + kHistoryLines.size()>{});

// Text is a UTF-16 string: std::u16string, std::wstring on Windows, QString.
// Emptiness is asked by size, which all of them have (Qt 6.4's QString has
// no empty()).

// Whether a label offers its text: something shown, and not a slot while the
// slots spin, whose number is only passing by.
template <typename Text>
bool offersCopy(const CopyTarget& target, const Text& shown, bool spinning) {
    return shown.size() != 0 && !(spinning && target.slot);
}

// The keyboard menu's item for a target: its place, then what it shows.
template <typename Text> Text copyMenuItem(const Text& place, const Text& shown) {
    if (shown.size() == 0)
        return place;
    Text item = place;
    item.push_back(u'\u3000'); // an ideographic space between
    item += shown;
    return item;
}

// What Ctrl+C copies: the selection, if there is one, or else the newest
// pick. Nothing, when that is empty too: the window refuses (its beep) and
// leaves the clipboard as it was.
template <typename Text>
std::optional<Text> copiedByShortcut(const std::optional<Text>& selection, const Text& newest) {
    const Text& text = selection ? *selection : newest;
    if (text.size() == 0)
        return std::nullopt;
    return text;
}

// The slots as the spin began, to tell at its end which of them show a new
// number: only those are reported to assistive technology, which hears the
// pick and not the spin. A second start or stop changes nothing.
template <typename Text> class SlotChanges {
  public:
    void started(const std::array<Text, kSlots.size()>& shown) {
        if (spinning_)
            return;
        spinning_ = true;
        before_ = shown;
    }

    // Whether each slot's number changed since the spin began; none if it
    // was not spinning.
    std::array<bool, kSlots.size()> stopped(const std::array<Text, kSlots.size()>& shown) {
        std::array<bool, kSlots.size()> changed{};
        if (!spinning_)
            return changed;
        spinning_ = false;
        for (std::size_t i = 0; i < shown.size(); ++i)
            changed[i] = shown[i] != before_[i];
        return changed;
    }

    const std::array<Text, kSlots.size()>& before() const { return before_; }

  private:
    std::array<Text, kSlots.size()> before_{};
    bool spinning_ = false;
};

} // namespace yomisuke::form

#include "form/form_design.h"
#include "form/maximum_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace yomisuke::form {
namespace {

// A UTF-16 text as a failure message can show it: ASCII as it is, the rest as
// code points, and no more than 20 characters.
std::string printable(std::u16string_view text) {
    std::string shown = "\"";
    for (char16_t c : text.substr(0, 20)) {
        if (c >= 0x20 && c < 0x7F)
            shown += static_cast<char>(c);
        else
            shown += "\\u" + std::to_string(static_cast<unsigned>(c));
    }
    return shown + (text.size() > 20 ? "…\"" : "\"");
}

// The integers a text holds, at the edges of what it takes: spaces before
// only, one sign, "$" for hexadecimal, and no more than 32 bits either way.
TEST(IntegerInText, TakesSpacesASignHexadecimalAndThirtyTwoBits) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        std::u16string text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"7", 7},
        {u"0", 0},
        {u"0042", 42},
        {u" 7", 7},
        {u"   -7", -7},
        {u"\t7", std::nullopt},
        {u"7 ", std::nullopt},
        {u"+5", 5},
        {u"-5", -5},
        {u"+", std::nullopt},
        {u"-", std::nullopt},
        {u"--5", std::nullopt},
        {u"+-5", std::nullopt},
        {u"- 5", std::nullopt},
        {u"5-", std::nullopt},
        {u"$1F", 31},
        {u"$1f", 31},
        {u" -$1A", -26},
        {u"+$ff", 255},
        {u"$", std::nullopt},
        {u"-$", std::nullopt},
        {u"$$1", std::nullopt},
        {u"$-1", std::nullopt},
        {u"$G", std::nullopt},
        {u"1F", std::nullopt},
        {u"0x1F", std::nullopt},
        {u"1.5", std::nullopt},
        {u"1e3", std::nullopt},
        {u"１２", std::nullopt},
        {u"2147483647", kMax},
        {u"2147483648", std::nullopt},
        {u"+2147483648", std::nullopt},
        {u"-2147483648", kMin},
        {u"-2147483649", std::nullopt},
        {u"$7FFFFFFF", kMax},
        {u"$80000000", std::nullopt},
        {u"-$80000000", kMin},
        {u"-$80000001", std::nullopt},
        {u"4294967296", std::nullopt},
        {u"-4294967295", std::nullopt},
        {u"99999999999", std::nullopt},
        {std::u16string(10'000, u'7'), std::nullopt},
        {std::u16string(u"1\0", 2), std::nullopt},
        {u"1\u0131", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(integerInText(c.text), c.expected) << printable(c.text);
}

// What the handlers read and what a step gives, from whatever the field shows:
// the value is always within 3 … 99, and a step starts from the number as
// shown, however far out of range.
TEST(MaximumField, ReadsStepsAndCorrectsAnyText) {
    struct Case {
        std::u16string text;
        int value; // what the handlers read
        int up;    // after one step up
        int down;  // after one step down
        bool canUp;
        bool canDown;
    };
    const Case cases[] = {
        {u"18", 18, 19, 17, true, true},
        {u"3", 3, 4, 3, true, false},
        {u"99", 99, 99, 98, false, true},
        {u"100", 99, 99, 99, false, true},
        {u"0", 3, 3, 3, true, false},
        {u"-5", 3, 3, 3, true, false},
        {u"", 3, 4, 3, true, false},
        {u"abc", 3, 4, 3, true, false},
        {u" $1F", 31, 32, 30, true, true},
        {u"2147483647", 99, 99, 99, false, true},
        {u"-2147483648", 3, 3, 3, true, false},
        {u"2147483648", 3, 4, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(printable(c.text));
        EXPECT_EQ(fieldValue(c.text), c.value);
        EXPECT_EQ(steppedValue(c.text, +1), c.up);
        EXPECT_EQ(steppedValue(c.text, -1), c.down);
        EXPECT_EQ(canStepUp(c.text), c.canUp);
        EXPECT_EQ(canStepDown(c.text), c.canDown);
        // Once the focus leaves, the field shows what the handlers read.
        EXPECT_EQ(printable(correctedText(c.text)), '"' + std::to_string(c.value) + '"');
    }
}

TEST(MaximumField, FullWidthDigitsNarrowAndNothingElseChanges) {
    std::u16string text = u"０１９ ９a１\uFF21\uFF0D";
    narrowDigits(text);
    EXPECT_EQ(text, u"019 9a1\uFF21\uFF0D");
}

// What typing brings in: keys and an input method's committed text alike.
TEST(MaximumField, TypingTakesDigitsSignsAndTheDecimalPointOnly) {
    struct Case {
        const char* why;
        Keystroke key;
        std::u16string_view decimalPoint;
        bool taken;
    };
    const Case cases[] = {
        {"a digit", {u"7"}, u".", true},
        {"a full-width digit", {u"７"}, u".", true},
        {"several committed at once", {u"１２3"}, u".", true},
        {"signs", {u"+-"}, u".", true},
        {"the decimal point", {u"."}, u".", true},
        {"a comma where it is the decimal point", {u","}, u",", true},
        {"a comma where it is not", {u","}, u".", false},
        {"a letter", {u"a"}, u".", false},
        {"a full-width letter", {u"\uFF21"}, u".", false},
        {"kana", {u"じゅう"}, u".", false},
        {"a digit among letters", {u"1a"}, u".", false},
        {"the dollar sign", {u"$"}, u".", false},
        {"a space", {u" "}, u".", false},
        {"backspace", {u"\b"}, u".", true},
        {"a key that types nothing", {u""}, u".", true},
        {"Return", {u"\r", true}, u".", false},
        {"Ctrl+V", {u"\x16", false, true}, u".", true},
        {"Ctrl+A on a letter", {u"a", false, true}, u".", true},
        {"AltGr (Ctrl+Alt) typing a letter", {u"a", false, true, true}, u".", false},
        {"Alt with a digit", {u"5", false, false, true}, u".", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(takesKeystroke(c.key, c.decimalPoint), c.taken) << c.why;
    // Committed text is judged as typed text.
    EXPECT_TRUE(takesText(u"９９", u"."));
    EXPECT_FALSE(takesText(u"九十九", u"."));
}

// Faults in the form's data that would show as a broken window: a name twice,
// a control outside the window or its group, a tab stop that cannot take the
// focus, a group of options with no checked one.
TEST(FormDesign, EveryComponentHasItsOwnNameAndFitsWhereItSits) {
    const auto all = components();
    ASSERT_EQ(all.size(), 43u);
    std::set<std::string_view> names;
    for (const Component& c : all) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(names.insert(c.name).second);
        if (c.kind == Kind::Timer)
            continue;
        const Rect area = c.parent.empty() ? Rect{0, 0, kWindow.clientWidth, kWindow.clientHeight}
                                           : Rect{0, 0, component(c.parent).bounds.width,
                                                  component(c.parent).bounds.height};
        EXPECT_GE(c.bounds.left, 0);
        EXPECT_GE(c.bounds.top, 0);
        EXPECT_LE(c.bounds.right(), area.right());
        EXPECT_LE(c.bounds.bottom(), area.bottom());
        if (!c.parent.empty()) {
            EXPECT_EQ(component(c.parent).kind, Kind::GroupBox);
        }
    }
    EXPECT_THROW(component("Label31"), std::out_of_range);
}

bool takesFocus(const Component& c) {
    return c.kind == Kind::PushButton || c.kind == Kind::RadioButton || c.kind == Kind::SpinField;
}

TEST(FormDesign, TabVisitsEachControlThatTakesTheFocusOnce) {
    std::set<std::string_view> visited;
    for (std::string_view name : tabOrder()) {
        EXPECT_TRUE(takesFocus(component(name))) << name;
        EXPECT_TRUE(visited.insert(name).second) << name;
    }
    for (const Component& c : components()) {
        if (takesFocus(c)) {
            EXPECT_TRUE(visited.contains(c.name)) << c.name;
        }
    }
}

TEST(FormDesign, EachGroupOfOptionsStartsWithOneChecked) {
    for (std::string_view group : {"GroupBox1", "GroupBox2"}) {
        const auto all = components();
        EXPECT_EQ(
            std::count_if(all.begin(), all.end(),
                          [group](const Component& c) { return c.parent == group && c.checked; }),
            1)
            << group;
    }
    for (const KindButton& button : kKindButtons)
        EXPECT_EQ(component(button.name).parent, "GroupBox2") << button.name;
}

// Each history line has its row number to its left on the same row, clear of
// the line's box.
TEST(FormDesign, RowNumbersSitLeftOfTheirLines) {
    for (std::size_t row = 0; row < kHistoryLines.size(); ++row) {
        const Rect line = component(kHistoryLines[row]).bounds;
        const Rect number = component(kRowNumbers[row]).bounds;
        EXPECT_EQ(number.top, line.top) << row;
        EXPECT_LE(number.right(), line.left) << row;
        EXPECT_EQ(component(kRowNumbers[row]).caption, std::to_string(row + 1));
    }
}

} // namespace
} // namespace yomisuke::form

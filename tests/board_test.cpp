#include "draw/board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace yomisuke {
namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

TEST(NumberText, WritesPlainDecimalOnly) {
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {-1, "-1"},
        {kHighest, "2147483647"},
        {kLowest, "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text);
        EXPECT_EQ(parseNumber(numberText(c.value)), c.value) << c.text << " reads back";
    }
}

// More than numberText writes reads: leading zeros and a minus zero are the
// number they spell. What holds no such number throws, and says which text.
TEST(ParseNumber, ReadsAMinusSignAndDigitsWithinThirtyTwoBits) {
    const struct {
        const char* text;
        std::int32_t value;
    } reads[] = {
        {"0", 0},
        {"18", 18},
        {"007", 7},
        {"00", 0},
        {"-0", 0},
        {"-00", 0},
        {"-007", -7},
        {"-5", -5},
        {"2147483647", kHighest},
        {"-2147483648", kLowest},
        {"0002147483647", kHighest},
    };
    for (const auto& c : reads)
        EXPECT_EQ(parseNumber(c.text), c.value) << c.text;

    const char* const refused[] = {"",   " 5",         "5 ",          "+5",         "-",   "--5",
                                   "5x", "x5",         "0x1",         "$1F",        "1.0", "1e2",
                                   "１", "2147483648", "-2147483649", "99999999999"};
    for (const char* text : refused) {
        try {
            parseNumber(text);
            ADD_FAILURE() << '"' << text << "\" read as a number";
        } catch (const NotAnInteger& error) {
            EXPECT_EQ(error.text(), text);
        }
    }
}

TEST(SlotValue, AnEmptySlotReadsAsOneAndAnyOtherAsParseNumberReadsIt) {
    EXPECT_EQ(SlotValue(""), 1);
    EXPECT_EQ(SlotValue("0"), 0);
    EXPECT_EQ(SlotValue("007"), 7);
    EXPECT_EQ(SlotValue("-0"), 0);
    EXPECT_THROW(SlotValue(" "), NotAnInteger);
}

} // namespace
} // namespace yomisuke

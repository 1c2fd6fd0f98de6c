#include "draw/board.h"
#include "draw/random_source.h"
#include "draw/tick.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::k12_34_56_789;
using Texts = std::array<std::string, 3>;

Board boardWith(BetKind kind, std::int32_t maximum, Texts slots, Texts lastDraws) {
    Board board;
    board.kind = kind;
    board.maximum = maximum;
    board.slots = std::move(slots);
    board.lastDraws = std::move(lastDraws);
    return board;
}

// Every case ticks once at the reading 12:34:56.789: draws 9, 5, 7 with a maximum of
// 18 and 2, 1, 2 with a maximum of 3. Expected values are worked out by hand.
struct TickCase {
    const char* name;
    Board before;
    Texts slots;
    Texts lastDraws;
};

TEST(Tick, WorkingValuesAndLastDraws) {
    const TickCase cases[] = {
        {"first tick takes every draw (two places)", Board{}, {"9", "5", ""}, {"9", "5", "7"}},
        {"first tick takes every draw (three places)",
         boardWith(BetKind::ThreeInOrder, 18, {"", "", ""}, {"0", "0", "0"}),
         {"9", "5", "7"},
         {"9", "5", "7"}},
        // W1 = 9+5 = 14; W3 = 5+1 = 6 (the blank slot reads 1); W1 = 6+14-18 = 2.
        {"same reading, two places: blank slot 3 reads as 1",
         boardWith(BetKind::TwoAnyOrder, 18, {"9", "5", ""}, {"9", "5", "7"}),
         {"2", "5", ""},
         {"9", "5", "7"}},
        // W1 = 14; W3 = 5+7 = 12; W1 = 12+14-18 = 8.
        {"same reading, three places",
         boardWith(BetKind::ThreeAnyOrder, 18, {"9", "5", "7"}, {"9", "5", "7"}),
         {"8", "5", "12"},
         {"9", "5", "7"}},
        // Slot 1's guard lowers W2 to 2: W1 = 2; W3 = 2+3-3 = 2; W1 = 2+2-3 = 1.
        {"maximum 3 with 3, 3, 3",
         boardWith(BetKind::ThreeInOrder, 3, {"3", "3", "3"}, {"2", "1", "2"}),
         {"1", "2", "2"},
         {"2", "1", "2"}},
        // W1 = 2 (new); slot 2's guard lowers W3 to 2, W3 = 3+2-3 = 2; W1 = 2+2-3 = 1.
        {"slot 2's guard",
         boardWith(BetKind::ThreeInOrder, 3, {"1", "3", "3"}, {"0", "1", "2"}),
         {"1", "3", "2"},
         {"2", "1", "2"}},
        // W1 = 1+2 = 3; W2 = 1 (new); slot 3's guard sets W1 = 2, W1 = 3+2-3 = 2.
        {"slot 3's guard",
         boardWith(BetKind::ThreeInOrder, 3, {"1", "2", "3"}, {"2", "0", "2"}),
         {"2", "1", "3"},
         {"2", "1", "2"}},
        // Each guard needs both of its values at the maximum; one alone leaves
        // the sum as it is. Only the slot under test repeats its draw, unless a
        // later equal branch is needed to show it.
        // W1 = 18+4-18 = 4; slots 2 and 3 take 5 and 7.
        {"slot 1's guard: W1 alone at the maximum",
         boardWith(BetKind::ThreeInOrder, 18, {"18", "4", ""}, {"9", "0", "0"}),
         {"4", "5", "7"},
         {"9", "5", "7"}},
        // W1 = 11+18-18 = 11.
        {"slot 1's guard: W2 alone at the maximum",
         boardWith(BetKind::ThreeInOrder, 18, {"11", "18", ""}, {"9", "0", "0"}),
         {"11", "5", "7"},
         {"9", "5", "7"}},
        // W1 = 9 (new); W3 = 18+6-18 = 6; W1 = 6+9 = 15.
        {"slot 2's guard: W2 alone at the maximum",
         boardWith(BetKind::ThreeInOrder, 18, {"", "18", "6"}, {"0", "5", "7"}),
         {"15", "18", "6"},
         {"9", "5", "7"}},
        // W1 = 9 (new); W3 = 6+18-18 = 6; W1 = 6+9 = 15.
        {"slot 2's guard: W3 alone at the maximum",
         boardWith(BetKind::ThreeInOrder, 18, {"", "6", "18"}, {"0", "5", "7"}),
         {"15", "6", "6"},
         {"9", "5", "7"}},
        // W1 = 9, W2 = 5 (new); W1 = 18+9-18 = 9.
        {"slot 3's guard: W3 alone at the maximum",
         boardWith(BetKind::ThreeInOrder, 18, {"", "", "18"}, {"0", "0", "7"}),
         {"9", "5", "18"},
         {"9", "5", "7"}},
        // W1 = 9+9 = 18; W2 = 5 (new); W1 = 4+18-18 = 4.
        {"slot 3's guard: W1 alone at the maximum",
         boardWith(BetKind::ThreeInOrder, 18, {"9", "9", "4"}, {"9", "0", "7"}),
         {"4", "5", "4"},
         {"9", "5", "7"}},
        // A sum equal to the maximum stays; one above it comes round to 1.
        // W1 = 10+8 = 18; slots 2 and 3 take 5 and 7.
        {"slot 1's sum at the maximum stays",
         boardWith(BetKind::ThreeInOrder, 18, {"10", "8", ""}, {"9", "0", "0"}),
         {"18", "5", "7"},
         {"9", "5", "7"}},
        // W1 = 10+9-18 = 1.
        {"slot 1's sum one above the maximum is 1",
         boardWith(BetKind::ThreeInOrder, 18, {"10", "9", ""}, {"9", "0", "0"}),
         {"1", "5", "7"},
         {"9", "5", "7"}},
        // W1 = 9 (new); W3 = 10+8 = 18; W1 = 18+9-18 = 9.
        {"slot 2's sum at the maximum stays",
         boardWith(BetKind::ThreeInOrder, 18, {"", "10", "8"}, {"0", "5", "7"}),
         {"9", "10", "18"},
         {"9", "5", "7"}},
        // W1 = 9, W2 = 5 (new); W1 = 9+9 = 18.
        {"slot 3's sum at the maximum stays",
         boardWith(BetKind::ThreeInOrder, 18, {"", "", "9"}, {"0", "0", "7"}),
         {"18", "5", "9"},
         {"9", "5", "7"}},
        // W1 = 50+2-18 = 34; W3 = 2+3 = 5; W1 = 5+34-18 = 21, still above the maximum.
        {"working value above a lowered maximum",
         boardWith(BetKind::ThreeInOrder, 18, {"50", "2", "3"}, {"9", "5", "7"}),
         {"21", "2", "5"},
         {"9", "5", "7"}},
        // W1 = 2^31-1 + 1 wraps to -2^31; W3 = 2; W1 = 2 - 2^31.
        {"sums wrap in 32 bits",
         boardWith(BetKind::ThreeInOrder, 18, {"2147483647", "1", "1"}, {"9", "5", "7"}),
         {"-2147483646", "1", "2"},
         {"9", "5", "7"}},
    };
    for (const auto& c : cases) {
        FakeClock clock{k12_34_56_789};
        RandomSource random(clock.clock());
        Board board = c.before;
        tick(board, random);
        EXPECT_EQ(board.slots, c.slots) << c.name;
        EXPECT_EQ(board.lastDraws, c.lastDraws) << c.name;
        EXPECT_EQ(clock.reads(), 1u) << c.name << ": one reseed a tick";
    }
}

// A tick writes the separators of the kind, the slots (the third blank for
// two places) and the last draws, over whatever they held; the kind, the
// maximum and ゾロ目 are the user's and stay as they were, also when they are
// not what a new board holds.
TEST(Tick, WritesSeparatorsSlotsAndDrawsButNoOption) {
    struct Case {
        const char* name;
        BetKind kind;
        bool repeatsAllowed;
        std::int32_t maximum;
        const char* separator1;
        const char* separator2;
        Texts slots;
        Texts lastDraws;
    };
    const Case cases[] = {
        {"2連単, repeats, maximum 3",
         BetKind::TwoInOrder,
         true,
         3,
         "\u2192",
         "\u3000",
         {"2", "1", ""},
         {"2", "1", "2"}},
        {"2連複",
         BetKind::TwoAnyOrder,
         false,
         18,
         "\uFF0D",
         "\u3000",
         {"9", "5", ""},
         {"9", "5", "7"}},
        {"3連単, maximum 3",
         BetKind::ThreeInOrder,
         false,
         3,
         "\u2192",
         "\u2192",
         {"2", "1", "2"},
         {"2", "1", "2"}},
        {"3連複, repeats",
         BetKind::ThreeAnyOrder,
         true,
         18,
         "\uFF0D",
         "\uFF0D",
         {"9", "5", "7"},
         {"9", "5", "7"}},
    };
    for (const auto& c : cases) {
        FakeClock clock{k12_34_56_789};
        RandomSource random(clock.clock());
        Board board = boardWith(c.kind, c.maximum, {"1", "1", "1"}, {"0", "0", "0"});
        board.repeatsAllowed = c.repeatsAllowed;
        board.separator1.assign(1, '?');
        board.separator2.assign(1, '?');
        tick(board, random);
        EXPECT_EQ(board.separator1, c.separator1) << c.name;
        EXPECT_EQ(board.separator2, c.separator2) << c.name;
        EXPECT_EQ(board.slots, c.slots) << c.name;
        EXPECT_EQ(board.lastDraws, c.lastDraws) << c.name;
        EXPECT_EQ(board.kind, c.kind) << c.name;
        EXPECT_EQ(board.maximum, c.maximum) << c.name;
        EXPECT_EQ(board.repeatsAllowed, c.repeatsAllowed) << c.name;
    }
}

TEST(Tick, TwoTicksAtDifferentReadings) {
    // 45,296,790 draws 10, 2, 13: all differ from the draws at 12:34:56.789.
    FakeClock clock{k12_34_56_789, 45'296'790};
    RandomSource random(clock.clock());
    Board board = boardWith(BetKind::ThreeInOrder, 18, {"", "", ""}, {"0", "0", "0"});
    tick(board, random);
    tick(board, random);
    EXPECT_EQ(board.slots, (Texts{"10", "2", "13"}));
    EXPECT_EQ(board.lastDraws, (Texts{"10", "2", "13"}));
}

TEST(Tick, MalformedTextIsAnErrorNotAGuess) {
    FakeClock clock{k12_34_56_789};
    RandomSource random(clock.clock());
    Board board = boardWith(BetKind::TwoInOrder, 18, {"x", "", ""}, {"0", "0", "0"});
    EXPECT_THROW(tick(board, random), std::invalid_argument);
}

} // namespace
} // namespace yomisuke

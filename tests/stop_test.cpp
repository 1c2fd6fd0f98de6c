// STOP as the window runs it: the final pick, then the history push.
#include "draw/board.h"
#include "draw/final_pick.h"
#include "draw/random_source.h"
#include "fake_clock.h"
#include "history/history.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::k12_34_56_789;
using Texts = std::array<std::string, 3>;

struct StopCase {
    const char* name;
    BetKind kind;
    bool repeatsAllowed;
    std::int32_t maximum;
    Texts lastDraws;
    std::vector<std::uint32_t> readings; // what the clock gives, in order
    Texts slots;
    const char* entry;
    std::size_t clockReads;
};

// Draws per reading, worked out from the generator (maximum 18 unless noted):
//   00:00:00.000 → 1, 1, 16     00:00:00.001 → 1, 16, 4     12:34:56.789 → 9, 5, 7
//   maximum 3: 45,296,793 → 2, 2, 3;  …794 → 2, 2, 1;  …795 → 3, 1, 2
//   maximum 3: 86,399,997 → 2, 2, 2;  …998 → 3, 1, 3;  …999 → 3, 3, 2;
//              0 → 1, 1, 3;  1 → 1, 3, 1;  2 → 1, 3, 2
//   maximum 2: 12:34:56.789 → 1, 1, 1
// The clock gives its one reading for ever: STOP must not wait for it to move.
const StopCase kStopCases[] = {
    {"repeats allowed keep a repeat",
     BetKind::ThreeInOrder,
     true,
     18,
     {"5", "5", "12"},
     {k12_34_56_789},
     {"5", "5", "12"},
     "3連単 5→5→12",
     0},
    {"two places any order sort and drop the third",
     BetKind::TwoAnyOrder,
     true,
     18,
     {"9", "4", "4"},
     {k12_34_56_789},
     {"4", "9", ""},
     "2連複 4－9",
     0},
    {"three places any order sort",
     BetKind::ThreeAnyOrder,
     false,
     18,
     {"12", "3", "7"},
     {k12_34_56_789},
     {"3", "7", "12"},
     "3連複 3－7－12",
     0},
    {"a repeat in the discarded third number draws all again",
     BetKind::TwoInOrder,
     false,
     18,
     {"6", "2", "6"},
     {k12_34_56_789},
     {"9", "5", ""},
     "2連単 9→5",
     1},
    {"no repeats take the first millisecond on whose numbers differ",
     BetKind::ThreeInOrder,
     false,
     3,
     {"1", "1", "2"},
     {45'296'793},
     {"3", "1", "2"},
     "3連単 3→1→2",
     1},
    {"the milliseconds wrap at midnight",
     BetKind::ThreeInOrder,
     false,
     3,
     {"1", "1", "2"},
     {86'399'997},
     {"1", "3", "2"},
     "3連単 1→3→2",
     1},
    {"redraws are sorted too",
     BetKind::ThreeAnyOrder,
     false,
     18,
     {"7", "7", "7"},
     {k12_34_56_789},
     {"5", "7", "9"},
     "3連複 5－7－9",
     1},
    {"the sentinel never shows",
     BetKind::TwoAnyOrder,
     true,
     99,
     {"99", "98", "99"},
     {k12_34_56_789},
     {"98", "99", ""},
     "2連複 98－99",
     0},
    // The maximum lowered after the last tick: the slots are not checked against it.
    {"a lowered maximum leaves the last draws above it",
     BetKind::ThreeInOrder,
     false,
     5,
     {"17", "12", "9"},
     {k12_34_56_789},
     {"17", "12", "9"},
     "3連単 17→12→9",
     0},
    {"a lowered maximum, any order and repeats allowed",
     BetKind::TwoAnyOrder,
     true,
     3,
     {"18", "7", "18"},
     {k12_34_56_789},
     {"7", "18", ""},
     "2連複 7－18",
     0},
    {"before any tick, repeats allowed: drawn, never zero",
     BetKind::TwoInOrder,
     true,
     18,
     {"0", "0", "0"},
     {0},
     {"1", "1", ""},
     "2連単 1→1",
     1},
    {"before any tick, no repeats: drawn until they differ",
     BetKind::TwoInOrder,
     false,
     18,
     {"0", "0", "0"},
     {0},
     {"1", "16", ""},
     "2連単 1→16",
     1},
    // The window keeps the maximum in 3 … 99; the engine still returns.
    {"below a maximum of 3 no numbers differ: the draws of the reading",
     BetKind::ThreeInOrder,
     false,
     2,
     {"1", "1", "2"},
     {k12_34_56_789},
     {"1", "1", "1"},
     "3連単 1→1→1",
     1},
};

TEST(Stop, PicksAndHistoryLines) {
    for (const auto& c : kStopCases) {
        FakeClock clock(c.readings);
        RandomSource random(clock.clock());
        Board board;
        board.kind = c.kind;
        board.repeatsAllowed = c.repeatsAllowed;
        board.maximum = c.maximum;
        board.lastDraws = c.lastDraws;
        History history;

        finalPick(board, random);
        pushHistory(history, board);

        EXPECT_EQ(board.slots, c.slots) << c.name;
        EXPECT_EQ(board.lastDraws, c.lastDraws) << c.name << ": STOP never writes the last draws";
        EXPECT_EQ(history.lines[0], c.entry) << c.name;
        EXPECT_EQ(clock.reads(), c.clockReads) << c.name;
    }
}

TEST(Stop, AgainWithoutStartTakesTheSameLastDraws) {
    FakeClock clock{k12_34_56_789};
    RandomSource random(clock.clock());
    Board board;
    board.kind = BetKind::ThreeInOrder;
    board.repeatsAllowed = true;
    board.lastDraws = {"4", "11", "2"};
    History history;
    for (int i = 0; i < 2; ++i) {
        finalPick(board, random);
        pushHistory(history, board);
    }
    EXPECT_EQ(history.lines[0], "3連単 4→11→2");
    EXPECT_EQ(history.lines[1], "3連単 4→11→2");
}

} // namespace
} // namespace yomisuke

#include "draw/board.h"
#include "history/history.h"
#include "history/reset.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace yomisuke {
namespace {

Board pick(BetKind kind, std::string a, std::string b, std::string c) {
    Board board;
    board.kind = kind;
    board.slots = {std::move(a), std::move(b), std::move(c)};
    return board;
}

TEST(History, EntryForEachKind) {
    struct Case {
        BetKind kind;
        const char* entry;
    };
    // Prefixes: ASCII digit, one ASCII space; joiners U+2192 and U+FF0D.
    const Case cases[] = {
        {BetKind::TwoInOrder, "2\u9023\u5358 4\u21929"},
        {BetKind::TwoAnyOrder, "2\u9023\u8907 4\uFF0D9"},
        {BetKind::ThreeInOrder, "3\u9023\u5358 4\u21929\u219215"},
        {BetKind::ThreeAnyOrder, "3\u9023\u8907 4\uFF0D9\uFF0D15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HistoryEntry(pick(c.kind, "4", "9", "15")), c.entry) << static_cast<int>(c.kind);
}

TEST(History, FirstPickGoesToRowOneAndTheRestStayEmpty) {
    History history;
    pushHistory(history, pick(BetKind::TwoInOrder, "4", "9", ""));
    EXPECT_EQ(history.lines[0], "2連単 4→9");
    for (std::size_t row = 1; row < History::kLines; ++row)
        EXPECT_EQ(history.lines[row], "") << "row " << row + 1;
}

TEST(History, EachPushMovesEveryLineDownAndTheEleventhDropsTheFirst) {
    History history;
    for (int n = 1; n <= 11; ++n) {
        const History before = history;
        pushHistory(history, pick(BetKind::ThreeInOrder, std::to_string(n), "1", "2"));
        for (std::size_t row = 1; row < History::kLines; ++row)
            EXPECT_EQ(history.lines[row], before.lines[row - 1])
                << "push " << n << ", row " << row + 1;
    }
    EXPECT_EQ(history.lines[0], "3連単 11→1→2");
    EXPECT_EQ(history.lines[9], "3連単 2→1→2");
}

TEST(Reset, BringsBackTheStartOptionsSlotsSeparatorsAndAnEmptyHistory) {
    Board board = pick(BetKind::ThreeAnyOrder, "3", "7", "12");
    board.repeatsAllowed = true;
    board.separator1 = "\uFF0D";
    board.separator2 = "\uFF0D";
    board.lastDraws = {"12", "3", "7"};
    board.maximum = 42;
    History history;
    pushHistory(history, board);
    pushHistory(history, board);

    reset(board, history);

    // As the window starts: なし, ２連単式, empty slots, "→" and the ideographic space.
    EXPECT_FALSE(board.repeatsAllowed);
    EXPECT_EQ(board.kind, BetKind::TwoInOrder);
    EXPECT_EQ(board.slots, (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(board.separator1, "\u2192");
    EXPECT_EQ(board.separator2, "\u3000");
    for (std::size_t row = 0; row < History::kLines; ++row)
        EXPECT_EQ(history.lines[row], "") << "row " << row + 1;
    // Left as they were.
    EXPECT_EQ(board.lastDraws, (std::array<std::string, 3>{"12", "3", "7"}));
    EXPECT_EQ(board.maximum, 42);
}

} // namespace
} // namespace yomisuke

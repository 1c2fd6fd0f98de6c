#include "draw/final_pick.h"

#include "draw/board.h"
#include "draw/random_source.h"

#include <utility>

namespace yomisuke {
namespace {

void drawSlots(Board& board, RandomSource& random) {
    random.Reseed();
    for (auto& slot : board.slots)
        slot = numberText(drawNumber(random, board.maximum));
}

bool anyTwoMatch(const Board& board) {
    const auto& s = board.slots;
    return s[0] == s[1] || s[1] == s[2] || s[2] == s[0];
}

// The last-draw fields start at "0" and every tick writes all three with
// numbers of at least 1, so a "0" means no tick has run yet.
bool noDrawYet(const Board& board) {
    for (const auto& draw : board.lastDraws)
        if (draw == "0")
            return true;
    return false;
}

void exchangeIfGreater(std::string& a, std::string& b) {
    if (parseNumber(a) > parseNumber(b))
        std::swap(a, b);
}

} // namespace

void finalPick(Board& board, RandomSource& random) {
    board.slots = board.lastDraws;

    // A pick of zeros is no ticket: before any tick, draw the numbers now.
    if (noDrawYet(board))
        drawSlots(board, random);

    // Each attempt reseeds, so attempts within one clock reading repeat and the
    // loop waits for the clock to move; with a maximum of at least 3 it ends.
    if (!board.repeatsAllowed)
        while (anyTwoMatch(board))
            drawSlots(board, random);

    // Two-place kinds: "100" sorts after any draw from a maximum of at most 99.
    if (isTwoPlace(board.kind))
        board.slots[2] = "100";

    if (isAnyOrder(board.kind)) {
        for (int pass = 0; pass < 3; ++pass) {
            exchangeIfGreater(board.slots[0], board.slots[1]);
            exchangeIfGreater(board.slots[1], board.slots[2]);
        }
    }

    if (isTwoPlace(board.kind))
        board.slots[2].clear();
}

} // namespace yomisuke

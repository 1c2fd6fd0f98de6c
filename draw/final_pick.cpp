#include "draw/final_pick.h"

#include "draw/board.h"
#include "draw/random_source.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace yomisuke {
namespace {

using Draws = std::array<std::int32_t, 3>;

Draws drawThree(RandomSource& random, std::int32_t maximum) {
    // A braced list is evaluated left to right: slot 1's draw comes first.
    return {drawNumber(random, maximum), drawNumber(random, maximum), drawNumber(random, maximum)};
}

// Whether two of the three are the same: slots compare as texts, draws as
// numbers.
template <typename T> bool anyTwoMatch(const std::array<T, 3>& three) {
    return three[0] == three[1] || three[1] == three[2] || three[2] == three[0];
}

// The last-draw fields start at "0". The first tick writes all three, later
// ticks only the draws that changed, and no draw is 0: a "0" left means no
// tick has run yet.
bool noDrawYet(const Board& board) {
    return std::ranges::find(board.lastDraws, std::string_view("0")) != board.lastDraws.end();
}

Draws drawOnce(RandomSource& random, std::int32_t maximum) {
    random.Reseed();
    return drawThree(random, maximum);
}

// Drawing again until three numbers differ, each attempt reseeded from the
// clock, ends at the first millisecond from the first reading on whose seed
// gives three different numbers. Stepping the seed there gives that pick at
// once, and on a clock that stands still as well.
Draws drawWithoutRepeat(RandomSource& random, std::int32_t maximum) {
    std::uint32_t reading = random.Reseed();
    Draws draws = drawThree(random, maximum);
    // Below 3 no three numbers differ; the window keeps the maximum in 3 … 99.
    if (static_cast<std::uint32_t>(maximum) < 3)
        return draws;
    // After a whole day the seeds come round again.
    for (std::uint32_t step = 1; step < kMillisecondsPerDay && anyTwoMatch(draws); ++step) {
        reading = nextMillisecond(reading);
        random.ReseedFrom(reading);
        draws = drawThree(random, maximum);
    }
    return draws;
}

// Three passes of exchanges, by value; equal numbers are not exchanged.
void sortAscending(std::array<std::string, 3>& slots) {
    std::array<std::int32_t, 3> values{parseNumber(slots[0]), parseNumber(slots[1]),
                                       parseNumber(slots[2])};
    const auto exchangeIfGreater = [&](std::size_t i) {
        if (values[i] > values[i + 1]) {
            std::swap(values[i], values[i + 1]);
            std::swap(slots[i], slots[i + 1]);
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        exchangeIfGreater(0);
        exchangeIfGreater(1);
    }
}

} // namespace

void finalPick(Board& board, RandomSource& random) {
    board.slots = board.lastDraws;

    // A pick of zeros is no ticket: before any tick, draw the numbers now.
    if (noDrawYet(board) || (!board.repeatsAllowed && anyTwoMatch(board.slots))) {
        const Draws draws = board.repeatsAllowed ? drawOnce(random, board.maximum)
                                                 : drawWithoutRepeat(random, board.maximum);
        for (std::size_t i = 0; i < draws.size(); ++i)
            board.slots[i] = numberText(draws[i]);
    }

    // Two-place kinds: "100" sorts after any draw from a maximum of at most 99.
    if (isTwoPlace(board.kind))
        board.slots[2] = "100";

    if (isAnyOrder(board.kind))
        sortAscending(board.slots);

    if (isTwoPlace(board.kind))
        board.slots[2].clear();
}

} // namespace yomisuke

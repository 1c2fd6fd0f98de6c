#include "draw/tick.h"

#include "draw/board.h"
#include "draw/random_source.h"

#include <cstdint>

namespace yomisuke {
namespace {

// The handlers compute in 32-bit two's complement; unsigned arithmetic wraps
// without undefined behaviour and converts back exactly.
std::int32_t add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t subtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Sum of two working values, brought back into range by one subtraction.
std::int32_t wrappedSum(std::int32_t a, std::int32_t b, std::int32_t maximum) {
    const std::int32_t sum = add(a, b);
    return sum > maximum ? subtract(sum, maximum) : sum;
}

} // namespace

void tick(Board& board, RandomSource& random) {
    const BetKindInfo info = betKindInfo(board.kind);
    board.separator1 = info.separator1;
    board.separator2 = info.separator2;

    const std::int32_t m = board.maximum;
    std::int32_t w1 = SlotValue(board.slots[0]);
    std::int32_t w2 = SlotValue(board.slots[1]);
    std::int32_t w3 = SlotValue(board.slots[2]);

    random.Reseed();

    // A draw equal to the slot's previous one (always so within one clock
    // reading) would freeze the slot, so the display moves it by a sum instead.
    const std::int32_t r1 = drawNumber(random, m);
    if (r1 == parseNumber(board.lastDraws[0])) {
        if (w1 == m && w2 == m)
            w2 = subtract(w2, 1);
        w1 = wrappedSum(w1, w2, m);
    } else {
        w1 = r1;
        board.lastDraws[0] = numberText(r1);
    }

    const std::int32_t r2 = drawNumber(random, m);
    if (r2 == parseNumber(board.lastDraws[1])) {
        if (w2 == m && w3 == m)
            w3 = subtract(w3, 1);
        w3 = wrappedSum(w2, w3, m);
    } else {
        w2 = r2;
        board.lastDraws[1] = numberText(r2);
    }

    const std::int32_t r3 = drawNumber(random, m);
    if (r3 == parseNumber(board.lastDraws[2])) {
        if (w3 == m && w1 == m)
            w1 = subtract(w3, 1);
        w1 = wrappedSum(w3, w1, m);
    } else {
        w3 = r3;
        board.lastDraws[2] = numberText(r3);
    }

    board.slots[0] = numberText(w1);
    board.slots[1] = numberText(w2);
    if (isTwoPlace(board.kind))
        board.slots[2].clear();
    else
        board.slots[2] = numberText(w3);
}

} // namespace yomisuke

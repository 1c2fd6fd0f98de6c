#pragma once

namespace yomisuke {

struct Board;
class RandomSource;

// STOP's pick, up to the point where the spinning stops: the last draws go to
// the slots, are redrawn while repeats are not allowed and two match, are
// sorted for the any-order kinds and cut to two places for the two-place kinds.
// The caller then stops the timer and pushes the pick onto the history.
void finalPick(Board& board, RandomSource& random);

} // namespace yomisuke

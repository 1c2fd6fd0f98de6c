#pragma once

namespace yomisuke {

struct Board;
class RandomSource;

// STOP's pick, up to the point where the spinning stops: the last draws go to
// the slots; while repeats are not allowed and two match, the slots take the
// draws of the first millisecond from the clock's reading on whose three
// numbers differ; then they are sorted for the any-order kinds and cut to two
// places for the two-place kinds. Reads the clock at most once and never waits
// for it. The caller then stops the timer and pushes the pick onto the history.
void finalPick(Board& board, RandomSource& random);

} // namespace yomisuke

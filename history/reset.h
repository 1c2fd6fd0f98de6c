#pragma once

namespace yomisuke {

struct Board;
struct History;

// RESET: the options, slots and separators as at start, and an empty history.
// The maximum and the last draws stay as they are, and so does the spinning.
void reset(Board& board, History& history);

} // namespace yomisuke

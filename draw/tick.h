#pragma once

namespace yomisuke {

struct Board;
class RandomSource;

// One firing of the spin timer: refreshes the separators, draws three numbers
// from one seed, records the draws that changed and shows moving numbers.
void tick(Board& board, RandomSource& random);

} // namespace yomisuke

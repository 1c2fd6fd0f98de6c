#include "history/reset.h"

#include "draw/board.h"
#include "history/history.h"

namespace yomisuke {

void reset(Board& board, History& history) {
    board.repeatsAllowed = false;
    board.kind = BetKind::TwoInOrder;
    board.slots.fill({});
    board.separator1 = kArrow;
    board.separator2 = kIdeographicSpace;
    clearHistory(history);
}

} // namespace yomisuke

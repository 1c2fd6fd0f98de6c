#include "history/history.h"

#include "draw/board.h"

#include <algorithm>

namespace yomisuke {

std::string HistoryEntry(const Board& board) {
    const BetKindInfo info = betKindInfo(board.kind);
    std::string entry(info.historyPrefix);
    entry += board.slots[0];
    entry += info.historyJoiner;
    entry += board.slots[1];
    if (info.places == 3) {
        entry += info.historyJoiner;
        entry += board.slots[2];
    }
    return entry;
}

void pushHistory(History& history, const Board& board) {
    std::shift_right(history.lines.begin(), history.lines.end(), 1);
    history.lines[0] = HistoryEntry(board);
}

void clearHistory(History& history) {
    history.lines.fill({});
}

} // namespace yomisuke

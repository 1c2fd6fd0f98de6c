#include "history/history.h"

#include "draw/board.h"

#include <utility>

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
    auto& lines = history.lines;
    for (std::size_t row = lines.size() - 1; row > 0; --row)
        lines[row] = std::move(lines[row - 1]);
    lines[0] = HistoryEntry(board);
}

void clearHistory(History& history) {
    for (auto& line : history.lines)
        line.clear();
}

} // namespace yomisuke

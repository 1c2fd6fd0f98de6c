#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace yomisuke {

struct Board;

// The ten history lines, newest first (Label10 … Label19). Kept apart from the
// Board so a tick never copies them.
struct History {
    static constexpr std::size_t kLines = 10;
    std::array<std::string, kLines> lines;

    bool operator==(const History&) const = default;
};

// The line for the pick the slots show, e.g. "3連単 4→11→2" or "2連複 4－9".
std::string HistoryEntry(const Board& board);

// Moves every line down by one, dropping the oldest, and puts the pick on top.
void pushHistory(History& history, const Board& board);

void clearHistory(History& history);

} // namespace yomisuke

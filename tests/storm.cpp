#include "storm.h"

#include "draw/bet_kind.h"
#include "draw/final_pick.h"
#include "draw/tick.h"
#include "history/reset.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>

namespace yomisuke::storm {
namespace {

bool canonical(std::string_view text) {
    if (text.empty() || text.size() > 11)
        return false;
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() &&
           numberText(value) == text;
}

// "3連単 4→11→2": the prefix of a kind, then its places joined by its joiner, each 1 … 99.
bool wellFormedEntry(std::string_view line) {
    for (const BetKind kind : kBetKinds) {
        const BetKindInfo info = betKindInfo(kind);
        if (!line.starts_with(info.historyPrefix))
            continue;
        std::string_view rest = line.substr(info.historyPrefix.size());
        for (int place = 0; place < info.places; ++place) {
            const std::size_t end =
                place + 1 < info.places ? rest.find(info.historyJoiner) : rest.size();
            if (end == std::string_view::npos)
                return false;
            const std::string_view part = rest.substr(0, end);
            if (!canonical(part))
                return false;
            const int value = parseNumber(part);
            if (value < 1 || value > 99)
                return false;
            rest.remove_prefix(std::min(rest.size(), end + info.historyJoiner.size()));
        }
        return true;
    }
    return false;
}

const char* name(Op op) {
    switch (op) {
    case Op::Start:
        return "START";
    case Op::Tick:
        return "tick";
    case Op::Stop:
        return "STOP";
    case Op::Reset:
        return "RESET";
    case Op::Kind:
        return "kind";
    case Op::Repeats:
        return "repeats";
    case Op::Maximum:
        return "maximum";
    }
    return "?";
}

} // namespace

std::vector<Event> generate(std::uint64_t seed, std::size_t count) {
    std::mt19937_64 random(seed);
    const auto below = [&random](std::uint32_t n) {
        return static_cast<std::uint32_t>(random() % n);
    };
    std::vector<Event> events;
    events.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t roll = below(100);
        if (roll < 70) {
            // The clock stays, steps a little, leaps, or wraps at midnight.
            const std::uint32_t kind = below(20);
            const std::uint32_t step = kind < 6    ? 0
                                       : kind < 17 ? 1 + below(3)
                                       : kind < 19 ? below(kMillisecondsPerDay)
                                                   : kMidnight;
            events.push_back({Op::Tick, step});
        } else if (roll < 78) {
            events.push_back({Op::Start, 0});
        } else if (roll < 86) {
            events.push_back({Op::Stop, 0});
        } else if (roll < 88) {
            events.push_back({Op::Reset, 0});
        } else if (roll < 93) {
            events.push_back({Op::Kind, below(static_cast<std::uint32_t>(std::size(kBetKinds)))});
        } else if (roll < 96) {
            events.push_back({Op::Repeats, below(2)});
        } else {
            events.push_back({Op::Maximum, 3 + below(97)});
        }
    }
    return events;
}

std::string describe(const std::vector<Event>& events) {
    std::ostringstream out;
    for (const auto& event : events) {
        out << name(event.op);
        if (event.op == Op::Tick && event.arg == kMidnight)
            out << "@midnight";
        else if (event.op == Op::Tick)
            out << '+' << event.arg << "ms";
        else if (event.op != Op::Start && event.op != Op::Stop && event.op != Op::Reset)
            out << "=" << event.arg;
        out << ' ';
    }
    return out.str();
}

std::uint32_t Clock::read() {
    if (++readsAtNow_ > 4)
        step(1);
    return now_;
}

void Clock::step(std::uint32_t arg) {
    now_ = arg == kMidnight
               ? kMillisecondsPerDay - 1
               : static_cast<std::uint32_t>((std::uint64_t{now_} + arg) % kMillisecondsPerDay);
    readsAtNow_ = 0;
}

void Engine::apply(const Event& event) {
    switch (event.op) {
    case Op::Start:
        spinning_ = true;
        break;
    case Op::Tick:
        clock_.step(event.arg);
        if (spinning_)
            tick(board_, random_);
        break;
    case Op::Stop:
        finalPick(board_, random_);
        spinning_ = false;
        pushHistory(history_, board_);
        break;
    case Op::Reset:
        reset(board_, history_);
        break;
    case Op::Kind:
        board_.kind = kBetKinds[event.arg];
        break;
    case Op::Repeats:
        board_.repeatsAllowed = event.arg == 1;
        break;
    case Op::Maximum:
        board_.maximum = static_cast<std::int32_t>(event.arg);
        break;
    }
}

std::string describe(const Snapshot& snapshot) {
    const Board& board = snapshot.board;
    std::ostringstream out;
    out << "slots '" << board.slots[0] << "' '" << board.slots[1] << "' '" << board.slots[2]
        << "', last draws " << board.lastDraws[0] << ' ' << board.lastDraws[1] << ' '
        << board.lastDraws[2] << ", separators '" << board.separator1 << "' '" << board.separator2
        << "', " << (board.repeatsAllowed ? "あり" : "なし") << ", kind "
        << static_cast<int>(board.kind) << ", maximum " << board.maximum
        << (snapshot.spinning ? ", spinning" : ", stopped") << ", options checked "
        << snapshot.repeatsChecked << '/' << snapshot.kindsChecked << ", history";
    for (const auto& line : snapshot.history.lines)
        out << " '" << line << "'";
    return out.str();
}

std::optional<std::string> violation(const Snapshot& before, const Event& event,
                                     const Snapshot& after) {
    const Board& board = after.board;
    if (after.repeatsChecked != 1 || after.kindsChecked != 1)
        return "options checked: ゾロ目 " + std::to_string(after.repeatsChecked) + ", 式別 " +
               std::to_string(after.kindsChecked);
    for (const auto& slot : board.slots)
        if (!slot.empty() && !canonical(slot))
            return "slot text '" + slot + "'";
    for (const auto& draw : board.lastDraws)
        if (!canonical(draw))
            return "last draw '" + draw + "'";
    if (board.maximum < 3 || board.maximum > 99)
        return "maximum " + std::to_string(board.maximum);

    const bool twoPlace = isTwoPlace(board.kind);
    if (event.op == Op::Tick && after.spinning && twoPlace && !board.slots[2].empty())
        return "slot 3 shows '" + board.slots[2] + "' for two places";

    const auto& lines = after.history.lines;
    if (event.op == Op::Stop) {
        if (after.spinning)
            return "still spinning after STOP";
        const std::size_t places = twoPlace ? 2 : 3;
        if (twoPlace && !board.slots[2].empty())
            return "slot 3 kept '" + board.slots[2] + "' for two places";
        for (std::size_t i = 0; i < places; ++i) {
            if (board.slots[i].empty())
                return "empty slot in a pick";
            const int value = parseNumber(board.slots[i]);
            if (value < 1 || value > 99)
                return "pick number " + board.slots[i];
        }
        for (std::size_t i = 0; i < places; ++i)
            for (std::size_t j = 0; j < i; ++j) {
                const int a = parseNumber(board.slots[j]), b = parseNumber(board.slots[i]);
                if (!board.repeatsAllowed && a == b)
                    return "repeated number " + board.slots[i] + " with なし";
                if (isAnyOrder(board.kind) && a > b)
                    return "any-order pick not ascending";
            }
        if (lines[0] != HistoryEntry(board) || !wellFormedEntry(lines[0]))
            return "history line '" + lines[0] + "'";
        for (std::size_t row = 1; row < History::kLines; ++row)
            if (lines[row] != before.history.lines[row - 1])
                return "history row " + std::to_string(row + 1) + " did not move down";
    } else if (event.op == Op::Reset) {
        if (after.history != History{})
            return "history not empty after RESET";
        if (board.repeatsAllowed || board.kind != BetKind::TwoInOrder)
            return "options not restored by RESET";
        if (board.slots != std::array<std::string, 3>{} || board.separator1 != kArrow ||
            board.separator2 != kIdeographicSpace)
            return "slots or separators not restored by RESET";
        if (board.lastDraws != before.board.lastDraws || board.maximum != before.board.maximum ||
            after.spinning != before.spinning)
            return "RESET touched the last draws, the maximum or the spinning";
    } else if (after.history != before.history) {
        return "history changed without STOP or RESET";
    }
    return std::nullopt;
}

std::optional<Failure> run(const SubjectFactory& make, const std::vector<Event>& events) {
    const auto subject = make();
    Snapshot before = subject->snapshot();
    for (std::size_t i = 0; i < events.size(); ++i) {
        try {
            subject->apply(events[i]);
        } catch (const std::exception& error) {
            return Failure{i, std::string("exception: ") + error.what()};
        }
        Snapshot after = subject->snapshot();
        if (auto why = violation(before, events[i], after))
            return Failure{i, *why};
        before = std::move(after);
    }
    return std::nullopt;
}

std::vector<Event> shrink(const SubjectFactory& make, std::vector<Event> events) {
    if (const auto failure = run(make, events))
        events.resize(failure->index + 1);
    for (std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1); chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= events.size();) {
            std::vector<Event> fewer(events.begin(),
                                     events.begin() + static_cast<std::ptrdiff_t>(start));
            fewer.insert(fewer.end(), events.begin() + static_cast<std::ptrdiff_t>(start + chunk),
                         events.end());
            if (run(make, fewer))
                events = std::move(fewer);
            else
                start += chunk;
        }
        if (chunk == 1)
            break;
    }
    return events;
}

std::string storm(const SubjectFactory& make, std::uint64_t seed, std::size_t count) {
    const std::vector<Event> events = generate(seed, count);
    const auto failure = run(make, events);
    if (!failure)
        return {};
    const std::vector<Event> shortest = shrink(make, events);
    const auto again = run(make, shortest);
    std::ostringstream out;
    out << "seed " << seed << ": after event " << failure->index << ", " << failure->why
        << "\nshortest failing events (" << shortest.size() << "): " << describe(shortest)
        << "\nwhich fail with: " << (again ? again->why : failure->why);
    return out.str();
}

std::uint64_t seedFromEnvironment() {
    if (const char* text = std::getenv("YOMISUKE_STORM_SEED"))
        return std::strtoull(text, nullptr, 10);
    return std::random_device{}();
}

} // namespace yomisuke::storm

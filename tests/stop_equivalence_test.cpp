// STOP steps the seed instead of waiting for the clock. On a clock that moves
// on by a millisecond at every reading, the designed loop, which reseeds from
// the clock and draws again while two slots match, must reach the same pick.
#include "draw/board.h"
#include "draw/final_pick.h"
#include "draw/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace yomisuke {
namespace {

using Texts = std::array<std::string, 3>;

// STOP's first steps as they were first written: the last draws, then the loop that redraws from the clock.
void designedDraws(Board& board, RandomSource& random) {
    auto& s = board.slots;
    s = board.lastDraws;
    if (board.repeatsAllowed)
        return;
    while (s[0] == s[1] || s[1] == s[2] || s[2] == s[0]) {
        random.Reseed();
        for (auto& slot : s)
            slot = numberText(drawNumber(random, board.maximum));
    }
}

// Steps 4 to 6: the sentinel, three passes of exchanges, the cut.
void designedOrder(Board& board) {
    auto& s = board.slots;
    if (isTwoPlace(board.kind))
        s[2] = "100";
    if (isAnyOrder(board.kind)) {
        for (int pass = 0; pass < 3; ++pass) {
            if (parseNumber(s[0]) > parseNumber(s[1]))
                std::swap(s[0], s[1]);
            if (parseNumber(s[1]) > parseNumber(s[2]))
                std::swap(s[1], s[2]);
        }
    }
    if (isTwoPlace(board.kind))
        s[2].clear();
}

// Last draws with a repeat in each place the check looks at, so STOP draws again.
const Texts kRepeats[] = {{"1", "1", "2"}, {"2", "1", "1"}, {"2", "1", "2"}};

std::string show(const Texts& slots) {
    return slots[0] + " " + slots[1] + " " + slots[2];
}

// Written out rather than taken from the engine: the wrap is under test too.
constexpr std::uint32_t kDay = 86'400'000;

// The designed loop over a clock that moves on by a millisecond at every
// reading, beside STOP over a clock that gives one reading.
class Comparison {
  public:
    explicit Comparison(std::int32_t maximum) { expected_.maximum = actual_.maximum = maximum; }

    // STOPs at every stride-th millisecond from first to last, the kind and the
    // last draws changing from one run of the loop to the next; then, with every
    // kind, at each of the day's last second, where the loop runs past midnight.
    // Returns the first disagreement.
    std::string over(std::uint32_t first, std::uint32_t last, std::uint32_t stride) {
        for (std::uint32_t start = (first + stride - 1) / stride * stride; start < last;
             start += stride) {
            if (start >= runEnd_)
                runFrom(start, kBetKinds[runs_ % std::size(kBetKinds)]);
            if (auto why = check(start); !why.empty())
                return why;
        }
        for (std::uint32_t start = std::max(first, kDay - 1000); start < last; ++start) {
            for (const BetKind kind : kBetKinds) {
                runFrom(start, kind);
                if (auto why = check(start); !why.empty())
                    return why;
            }
        }
        return {};
    }

  private:
    // The loop started at a reading makes one attempt per millisecond up to the
    // one it ends at; started at any of those later, it makes the same last
    // attempts and ends alike. So one run of the loop gives the pick for every
    // start it passed, and the reference draws each millisecond about once.
    void runFrom(std::uint32_t start, BetKind kind) {
        ++runs_;
        expected_.kind = actual_.kind = kind;
        expected_.lastDraws = actual_.lastDraws = kRepeats[runs_ % std::size(kRepeats)];
        polled_ = start;
        designedDraws(expected_, polling_);
        designedOrder(expected_);
        const std::uint32_t attempts = (polled_ + kDay - start) % kDay;
        runEnd_ = std::uint64_t{start} + (attempts == 0 ? kDay : attempts);
    }

    std::string check(std::uint32_t start) {
        reading_ = start;
        finalPick(actual_, stepping_);
        if (actual_.slots == expected_.slots)
            return {};
        return "maximum " + std::to_string(actual_.maximum) + ", kind " +
               std::to_string(static_cast<int>(actual_.kind)) + ", STOP at " +
               std::to_string(start) + ": " + show(actual_.slots) + " instead of " +
               show(expected_.slots);
    }

    std::uint32_t polled_ = 0, reading_ = 0;
    RandomSource polling_{[this] {
        const std::uint32_t now = polled_;
        polled_ = (polled_ + 1) % kDay;
        return now;
    }};
    RandomSource stepping_{[this] { return reading_; }};
    Board expected_, actual_;
    std::uint64_t runEnd_ = 0;
    std::size_t runs_ = 0;
};

// The day in as many parts as there are cores, each on its own generators.
std::string compareOverTheDay(std::int32_t maximum, std::uint32_t stride) {
    const std::uint32_t parts = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::string> failures(parts);
    std::vector<std::thread> workers;
    for (std::uint32_t part = 0; part < parts; ++part) {
        const std::uint32_t first = kDay / parts * part;
        const std::uint32_t last = part + 1 == parts ? kDay : kDay / parts * (part + 1);
        workers.emplace_back(
            [=, &failures] { failures[part] = Comparison(maximum).over(first, last, stride); });
    }
    for (auto& worker : workers)
        worker.join();
    for (const auto& failure : failures)
        if (!failure.empty())
            return failure;
    return {};
}

#ifdef NDEBUG
constexpr std::uint32_t kStride = 1; // an optimized build checks the whole day
#else
constexpr std::uint32_t kStride = 997; // the slow builds a sample of it
#endif

// Every millisecond of the day in an optimized build, every 997th in the others.
TEST(StopEquivalence, SamePickAsTheDesignedLoopOverTheDayAtMaximum3) {
    EXPECT_EQ(compareOverTheDay(3, kStride), "");
}

// About a million STOPs each in the optimized build.
TEST(StopEquivalence, SamePickAsTheDesignedLoopAtMaxima18And99) {
    EXPECT_EQ(compareOverTheDay(18, 83 * kStride), "");
    EXPECT_EQ(compareOverTheDay(99, 79 * kStride), "");
}

} // namespace
} // namespace yomisuke

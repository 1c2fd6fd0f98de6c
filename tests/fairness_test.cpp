// Every pick comes from the seed of one millisecond of the day. Over all
// 86,400,000 of them, each ordered triple of draws is about equally likely,
// and three different numbers come up as often as with fair dice. Without
// repeats, though, a pick is not: the counts below pin by how much.
#include "draw/board.h"
#include "draw/final_pick.h"
#include "draw/random_source.h"
#include "draw/tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <vector>

namespace yomisuke {
namespace {

TEST(Fairness, EveryTripleOverEverySeedOfADay) {
    // How far a triple's count may stray from its share, just above what the
    // day's count shows: a share is 3.2 million seeds at 3, 14,815 at 18 and
    // 89 at 99, so the spread grows with the maximum.
    struct Case {
        std::uint32_t m;
        double spread;
    };
    for (const auto [m, spread] : {Case{3, 0.00002}, Case{18, 0.0015}, Case{99, 0.105}}) {
        std::uint32_t seed = 0;
        RandomSource random([&seed] { return seed; });
        std::vector<std::uint32_t> counts(m * m * m);
        std::uint64_t allDifferent = 0;
        for (seed = 0; seed < kMillisecondsPerDay; ++seed) {
            random.Reseed();
            const std::uint32_t a = random.Below(m), b = random.Below(m), c = random.Below(m);
            ++counts[(a * m + b) * m + c];
            allDifferent += a != b && b != c && c != a;
        }

        const double share = double(kMillisecondsPerDay) / double(counts.size());
        const auto [least, most] = std::minmax_element(counts.begin(), counts.end());
        const double low = *least / share - 1, high = *most / share - 1;
        const double different = double(allDifferent) / kMillisecondsPerDay;
        const double fair = double(m) * (m - 1) * (m - 2) / (double(m) * m * m);
        std::cout << "maximum " << m << ": triples from " << low * 100 << " % to " << high * 100
                  << " % of their share; all different " << different << " (fair " << fair << ")\n";

        EXPECT_GE(low, -spread) << "maximum " << m;
        EXPECT_LE(high, spread) << "maximum " << m;
        EXPECT_NEAR(different, fair, 0.00005) << "maximum " << m;
    }
}

// Without repeats, two matching draws send STOP on to the first millisecond
// from the seed on whose three draws differ, so the triples that follow runs
// of repeating seeds are picked more often. Walking the day backwards carries
// that next millisecond's triple in one pass; after the day's last seed the
// walk goes on at midnight, as the engine's stepping does.
TEST(Fairness, PicksWithoutRepeatsOverEverySeedOfADay) {
    // The least and greatest ratio of a pick's count to its fair share, for
    // the ordered triple and for the first two numbers, as counted over the day.
    struct Case {
        std::uint32_t m;
        double leastTriple, mostTriple, leastPair, mostPair;
    };
    for (const auto& c :
         {Case{3, 0.8067, 1.1933, 0.8067, 1.1933}, Case{18, 0.8385, 2.3771, 0.9043, 1.3935},
          Case{99, 0.8714, 2.2983, 0.9809, 1.7539}}) {
        const std::uint32_t m = c.m;
        RandomSource random;
        const auto tripleAt = [&](std::uint32_t seed) {
            random.ReseedFrom(seed);
            const auto maximum = std::int32_t(m);
            // A braced list is evaluated left to right, as the engine draws.
            return std::array{drawNumber(random, maximum), drawNumber(random, maximum),
                              drawNumber(random, maximum)};
        };
        const auto differ = [](const std::array<std::int32_t, 3>& t) {
            return t[0] != t[1] && t[1] != t[2] && t[2] != t[0];
        };

        std::uint32_t firstDifferent = 0;
        while (!differ(tripleAt(firstDifferent)))
            ++firstDifferent;
        std::array<std::int32_t, 3> pick = tripleAt(firstDifferent);

        std::vector<std::uint32_t> counts(m * m * m);
        for (std::uint32_t seed = kMillisecondsPerDay; seed-- > 0;) {
            if (const auto drawn = tripleAt(seed); differ(drawn))
                pick = drawn;
            ++counts[((std::uint32_t(pick[0]) - 1) * m + std::uint32_t(pick[1]) - 1) * m +
                     std::uint32_t(pick[2]) - 1];

            // The engine itself, on a sample of seeds and the day's last ones.
            if (seed % 10'007 == 0 || seed >= kMillisecondsPerDay - 16) {
                RandomSource engine([seed] { return seed; });
                Board board;
                board.kind = BetKind::ThreeInOrder;
                board.maximum = std::int32_t(m);
                tick(board, engine);
                finalPick(board, engine);
                ASSERT_EQ(board.slots, (std::array{numberText(pick[0]), numberText(pick[1]),
                                                   numberText(pick[2])}))
                    << "maximum " << m << ", seed " << seed;
            }
        }

        double leastTriple = 1e9, mostTriple = 0, leastPair = 1e9, mostPair = 0;
        const double tripleShare = double(kMillisecondsPerDay) / (double(m) * (m - 1) * (m - 2));
        const double pairShare = double(kMillisecondsPerDay) / (double(m) * (m - 1));
        for (std::uint32_t a = 0; a < m; ++a)
            for (std::uint32_t b = 0; b < m; ++b) {
                if (a == b)
                    continue;
                std::uint32_t pair = 0;
                for (std::uint32_t d = 0; d < m; ++d) {
                    if (d == a || d == b)
                        continue;
                    const double ratio = counts[(a * m + b) * m + d] / tripleShare;
                    leastTriple = std::min(leastTriple, ratio);
                    mostTriple = std::max(mostTriple, ratio);
                    pair += counts[(a * m + b) * m + d];
                }
                leastPair = std::min(leastPair, pair / pairShare);
                mostPair = std::max(mostPair, pair / pairShare);
            }
        std::cout << "maximum " << m << ", no repeats: triples from " << leastTriple << " to "
                  << mostTriple << " of their share, first two from " << leastPair << " to "
                  << mostPair << "\n";

        EXPECT_NEAR(leastTriple, c.leastTriple, 0.0005) << "maximum " << m;
        EXPECT_NEAR(mostTriple, c.mostTriple, 0.0005) << "maximum " << m;
        EXPECT_NEAR(leastPair, c.leastPair, 0.0005) << "maximum " << m;
        EXPECT_NEAR(mostPair, c.mostPair, 0.0005) << "maximum " << m;
    }
}

} // namespace
} // namespace yomisuke

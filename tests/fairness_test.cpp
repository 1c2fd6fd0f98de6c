// Every pick comes from the seed of one millisecond of the day. Over all
// 86,400,000 of them, each ordered triple of draws is about equally likely,
// and three different numbers come up as often as with fair dice.
#include "draw/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace
} // namespace yomisuke

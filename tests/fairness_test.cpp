// Every pick comes from the seed of one millisecond of the day. Over all
// 86,400,000 of them, each ordered triple of draws is about equally likely,
// and three different numbers come up as often as with a fair die.
#include "draw/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

namespace yomisuke {
namespace {

constexpr std::uint32_t kMillisecondsPerDay = 86'400'000;

TEST(Fairness, EveryTripleOverEverySeedOfADay) {
    for (const std::uint32_t m : {3u, 18u, 99u}) {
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

        EXPECT_GE(low, -0.15) << "maximum " << m;
        EXPECT_LE(high, 0.15) << "maximum " << m;
        EXPECT_NEAR(different, fair, 0.00005) << "maximum " << m;
    }
}

} // namespace
} // namespace yomisuke

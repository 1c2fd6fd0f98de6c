#include "draw/random_source.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::kNoon;

TEST(RandomSource, ReseedTakesTheTimeOfDayAndBelowFollowsTheGenerator) {
    FakeClock clock{kNoon};
    RandomSource random(clock.clock());
    random.Reseed();
    EXPECT_EQ(random.state(), 45'296'789u);

    const std::uint32_t states[] = {2'099'557'098u, 1'162'356'371u, 1'524'927'712u};
    const std::uint32_t draws[] = {8, 4, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(random.Below(18), draws[i]) << "draw " << i;
        EXPECT_EQ(random.state(), states[i]) << "draw " << i;
    }
}

TEST(RandomSource, BoundsAtTheEdges) {
    struct Case {
        const char* name;
        std::uint32_t bound;
        std::uint32_t expected;
    };
    // After the noon seed the state is 2,099,557,098.
    const Case cases[] = {
        {"zero gives zero", 0, 0},
        {"one gives zero", 1, 0},
        {"2^31 halves the state", 0x8000'0000u, 1'049'778'549u},
        {"2^32-1 gives the state less one", 0xFFFF'FFFFu, 2'099'557'097u},
    };
    for (const auto& c : cases) {
        FakeClock clock{kNoon};
        RandomSource random(clock.clock());
        random.Reseed();
        EXPECT_EQ(random.Below(c.bound), c.expected) << c.name;
        EXPECT_EQ(random.state(), 2'099'557'098u) << c.name << ": the state advances";
    }
}

TEST(RandomSource, MidnightEndsOfTheClock) {
    struct Case {
        const char* name;
        std::uint32_t reading;
        std::vector<std::uint32_t> draws;
    };
    const Case cases[] = {
        {"00:00:00.000", 0, {0, 0, 15}},
        {"23:59:59.999", 86'399'999, {13, 17, 6}},
    };
    for (const auto& c : cases) {
        FakeClock clock{c.reading};
        RandomSource random(clock.clock());
        random.Reseed();
        for (std::uint32_t expected : c.draws)
            EXPECT_EQ(random.Below(18), expected) << c.name;
    }
}

TEST(RandomSource, ReseedWithinOneReadingRepeatsTheDraws) {
    FakeClock clock{kNoon};
    RandomSource random(clock.clock());
    random.Reseed();
    const std::uint32_t first = random.Below(99);
    random.Reseed();
    EXPECT_EQ(random.Below(99), first);
}

TEST(RandomSource, SystemClockGivesATimeOfDay) {
    EXPECT_LT(systemTimeOfDayMs(), 86'400'000u);
}

} // namespace
} // namespace yomisuke

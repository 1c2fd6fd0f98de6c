#include "draw/random_source.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::k12_34_56_789;

TEST(RandomSource, ReseedTakesTheTimeOfDayAndBelowFollowsTheGenerator) {
    FakeClock clock{k12_34_56_789};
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
    // After the seed 12:34:56.789 the state is 2,099,557,098.
    const Case cases[] = {
        {"zero gives zero", 0, 0},
        {"one gives zero", 1, 0},
        {"2^31 halves the state", 0x8000'0000u, 1'049'778'549u},
        {"2^32-1 gives the state less one", 0xFFFF'FFFFu, 2'099'557'097u},
    };
    for (const auto& c : cases) {
        FakeClock clock{k12_34_56_789};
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
    FakeClock clock{k12_34_56_789};
    RandomSource random(clock.clock());
    random.Reseed();
    const std::uint32_t first = random.Below(99);
    random.Reseed();
    EXPECT_EQ(random.Below(99), first);
}

// The C library's time-zone calls, under Windows' names there.
void setZone(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone ? zone : ""); // an empty value removes it
    _tzset();
#else
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}

std::tm utcOf(std::time_t seconds) {
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    return utc;
}

std::tm localOf(std::time_t seconds) {
    std::tm here{};
#ifdef _WIN32
    localtime_s(&here, &seconds);
#else
    localtime_r(&seconds, &here);
#endif
    return here;
}

// Sets the local time zone for a while and puts the old one back.
class LocalZone {
  public:
    explicit LocalZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setZone(zone);
    }
    ~LocalZone() { setZone(old_ ? old_->c_str() : nullptr); }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

  private:
    std::optional<std::string> old_;
};

// Zones far from UTC, written as POSIX rules so no time-zone database is needed
// (the offset is west of UTC): Kiritimati, the first to see a day, Tokyo,
// Pago Pago and St. John's, half an hour off. Names of three letters: Windows'
// C library reads no more, and takes a longer one's fourth letter as the offset.
const char* const kFarZones[] = {"LIN-14", "JST-9", "SST11", "NST3:30"};

constexpr std::uint32_t kDay = 86'400'000;

// UTC's time of day by the C library's own reckoning.
std::uint32_t utcTimeOfDayMs(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const std::time_t seconds =
        system_clock::to_time_t(time_point_cast<std::chrono::seconds>(instant));
    const std::tm utc = utcOf(seconds);
    const auto ms = duration_cast<milliseconds>(instant.time_since_epoch()).count() % 1000;
    return static_cast<std::uint32_t>(((utc.tm_hour * 60 + utc.tm_min) * 60 + utc.tm_sec) * 1000 +
                                      ms);
}

TEST(TimeOfDay, TheSystemClockIsReadInUniversalTimeInAnyZone) {
    for (const char* zone : kFarZones) {
        LocalZone local(zone);
        const std::time_t now = std::time(nullptr);
        const std::tm here = localOf(now), utc = utcOf(now);
        ASSERT_NE(here.tm_hour * 60 + here.tm_min, utc.tm_hour * 60 + utc.tm_min)
            << zone << " is not in force";

        const auto before = std::chrono::system_clock::now();
        const std::uint32_t reading = systemTimeOfDayMs();
        const auto after = std::chrono::system_clock::now();
        const std::uint32_t from = utcTimeOfDayMs(before), to = utcTimeOfDayMs(after);
        // Between the two UTC readings, also when midnight falls between them.
        EXPECT_LE((reading + kDay - from) % kDay, (to + kDay - from) % kDay)
            << zone << ": " << reading << " outside " << from << " … " << to;
    }
}

TEST(TimeOfDay, CountsFromMidnightUtcAndStartsAgainThere) {
    using namespace std::chrono;
    struct Case {
        const char* name;
        sys_time<milliseconds> instant;
        std::uint32_t reading;
    };
    const Case cases[] = {
        {"12:34:56.789", sys_days{2026y / December / 14} + 12h + 34min + 56s + 789ms, 45'296'789},
        {"the day's last millisecond", sys_days{2026y / December / 14} + 23h + 59min + 59s + 999ms,
         86'399'999},
        {"midnight", sys_days{2026y / December / 15}, 0},
        {"a millisecond after midnight", sys_days{2026y / December / 15} + 1ms, 1},
        {"before 1970", sys_days{1969y / December / 31} + 23h + 59min + 59s + 999ms, 86'399'999},
        {"a leap day", sys_days{2028y / February / 29} + 6h, 21'600'000},
    };
    for (const char* zone : kFarZones) {
        LocalZone local(zone);
        for (const auto& c : cases)
            EXPECT_EQ(timeOfDayMs(c.instant), c.reading) << c.name << " in " << zone;
    }
}

} // namespace
} // namespace yomisuke

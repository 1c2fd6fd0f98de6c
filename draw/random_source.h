#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace yomisuke {

inline constexpr std::uint32_t kMillisecondsPerDay = 86'400'000;

// Milliseconds since midnight, universal time: 0 … 86,399,999.
using TimeOfDayClock = std::function<std::uint32_t()>;

// The time of day of an instant, in universal time, whatever the local zone.
std::uint32_t timeOfDayMs(std::chrono::system_clock::time_point instant);

std::uint32_t systemTimeOfDayMs();

// The millisecond after a time of day; after 23:59:59.999 comes midnight.
constexpr std::uint32_t nextMillisecond(std::uint32_t timeOfDayMs) {
    return timeOfDayMs + 1 == kMillisecondsPerDay ? 0 : timeOfDayMs + 1;
}

// The program's one linear congruential generator. Every group of draws is
// preceded by a reseed, so draws made within one clock reading repeat.
class RandomSource {
  public:
    explicit RandomSource(TimeOfDayClock clock = systemTimeOfDayMs);

    // Seeds from the clock; returns the reading, so a caller can go on from it.
    std::uint32_t Reseed();

    // Seeds as Reseed would at that reading of the clock, without reading it.
    void ReseedFrom(std::uint32_t timeOfDayMs) { state_ = timeOfDayMs; }

    // A number in 0 … n − 1 (0 when n is 0); advances the state either way.
    std::uint32_t Below(std::uint32_t n) {
        state_ = state_ * 134775813u + 1u;
        return static_cast<std::uint32_t>((std::uint64_t{n} * state_) >> 32);
    }

    std::uint32_t state() const { return state_; }

  private:
    TimeOfDayClock clock_;
    std::uint32_t state_ = 0;
};

// A number from 1 to the maximum, in the 32-bit arithmetic the handlers use:
// a maximum outside 1 … 2^31 − 1 is taken as an unsigned bound, and the sum wraps.
inline std::int32_t drawNumber(RandomSource& random, std::int32_t maximum) {
    return static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(maximum)) + 1u);
}

} // namespace yomisuke

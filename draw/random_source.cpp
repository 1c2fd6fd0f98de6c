#include "draw/random_source.h"

#include <utility>

namespace yomisuke {

std::uint32_t timeOfDayMs(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    // The system clock counts Unix time, whose days all have 86,400 seconds and
    // start at midnight UTC; floor() keeps instants before 1970 in their day.
    const auto sinceMidnight = instant - floor<days>(instant);
    return static_cast<std::uint32_t>(floor<milliseconds>(sinceMidnight).count());
}

std::uint32_t systemTimeOfDayMs() {
    return timeOfDayMs(std::chrono::system_clock::now());
}

RandomSource::RandomSource(TimeOfDayClock clock) : clock_(std::move(clock)) {}

std::uint32_t RandomSource::Reseed() {
    state_ = clock_();
    return state_;
}

} // namespace yomisuke

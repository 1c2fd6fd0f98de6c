#include "draw/random_source.h"

#include <chrono>
#include <utility>

namespace yomisuke {

std::uint32_t systemTimeOfDayMs() {
    using namespace std::chrono;
    constexpr std::int64_t msPerDay = kMillisecondsPerDay;
    // The system clock counts Unix time, whose time of day is UTC's.
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(((ms % msPerDay) + msPerDay) % msPerDay);
}

RandomSource::RandomSource(TimeOfDayClock clock) : clock_(std::move(clock)) {}

std::uint32_t RandomSource::Reseed() {
    state_ = clock_();
    return state_;
}

} // namespace yomisuke

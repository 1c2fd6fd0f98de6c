#include "draw/random_source.h"

#include <chrono>
#include <utility>

namespace yomisuke {

std::uint32_t systemTimeOfDayMs() {
    using namespace std::chrono;
    constexpr std::int64_t msPerDay = 86'400'000;
    // The system clock counts Unix time, whose time of day is UTC's.
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(((ms % msPerDay) + msPerDay) % msPerDay);
}

RandomSource::RandomSource(TimeOfDayClock clock) : clock_(std::move(clock)) {}

void RandomSource::Reseed() {
    state_ = clock_();
}

std::uint32_t RandomSource::Below(std::uint32_t n) {
    state_ = state_ * 134775813u + 1u;
    return static_cast<std::uint32_t>((std::uint64_t{n} * state_) >> 32);
}

} // namespace yomisuke

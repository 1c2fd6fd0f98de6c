#pragma once

#include <cstdint>
#include <functional>

namespace yomisuke {

// Milliseconds since midnight, universal time: 0 … 86,399,999.
using TimeOfDayClock = std::function<std::uint32_t()>;

std::uint32_t systemTimeOfDayMs();

// The program's one linear congruential generator. Every group of draws is
// preceded by Reseed, so draws made within one clock reading repeat.
class RandomSource {
  public:
    explicit RandomSource(TimeOfDayClock clock = systemTimeOfDayMs);

    void Reseed();

    // A number in 0 … n − 1 (0 when n is 0); advances the state either way.
    std::uint32_t Below(std::uint32_t n);

    std::uint32_t state() const { return state_; }

  private:
    TimeOfDayClock clock_;
    std::uint32_t state_ = 0;
};

} // namespace yomisuke

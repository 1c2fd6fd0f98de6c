#pragma once

#include "draw/random_source.h"

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace yomisuke::testing {

// Gives the readings in order, then keeps giving the last one; counts reads.
// Code that waited for the clock to move would hang on it: long after its
// readings run out, it throws instead.
class FakeClock {
  public:
    FakeClock(std::initializer_list<std::uint32_t> readings) : readings_(readings) {}
    explicit FakeClock(std::vector<std::uint32_t> readings) : readings_(std::move(readings)) {}

    TimeOfDayClock clock() {
        return [this] {
            const std::size_t i = reads_ < readings_.size() ? reads_ : readings_.size() - 1;
            if (reads_ > readings_.size() + kPatience)
                throw std::runtime_error("the fake clock never moved again");
            ++reads_;
            return readings_[i];
        };
    }

    static constexpr std::size_t kPatience = 100'000;

    std::size_t reads() const { return reads_; }

  private:
    std::vector<std::uint32_t> readings_;
    std::size_t reads_ = 0;
};

// 12:34:56.789 UTC; with a maximum of 18 its draws are 9, 5, 7, and with 3 they are 2, 1, 2.
inline constexpr std::uint32_t k12_34_56_789 = 45'296'789;

} // namespace yomisuke::testing

// Why STOP with なし at maximum 3 takes milliseconds: it waits, drawing again,
// until the clock reaches a millisecond whose seed gives three different
// numbers. Over every seed of a day, this prints the share of STOPs that wait
// at most k ms, for a STOP at a random moment after a tick, and its p50 / p99.
#include "draw/random_source.h"

#include <cstdint>
#include <cstdio>
#include <vector>

int main() {
    constexpr std::uint32_t day = 86'400'000, maximum = 3;
    std::uint32_t seed = 0;
    yomisuke::RandomSource random([&seed] { return seed; });
    const auto allDifferent = [&](std::uint32_t s) {
        seed = s;
        random.Reseed();
        const auto a = random.Below(maximum), b = random.Below(maximum), c = random.Below(maximum);
        return a != b && b != c && c != a;
    };

    // wait[s]: milliseconds from reading s to the first reading with three different numbers.
    std::vector<std::uint8_t> wait(day);
    std::uint32_t next = 0;
    for (std::uint32_t s = day; s-- > 0;) {
        next = allDifferent(s) ? 0 : next + 1;
        wait[s] = static_cast<std::uint8_t>(next < 255 ? next : 255);
    }
    // The last tick's reading s decides: no wait if its draws differ, else wait[s].
    std::vector<std::uint64_t> count(256);
    for (std::uint32_t s = 0; s < day; ++s)
        ++count[wait[s]];
    std::uint64_t sum = 0;
    int p50 = -1, p99 = -1;
    for (int k = 0; k < 256; ++k) {
        sum += count[static_cast<std::size_t>(k)];
        const double share = double(sum) / day;
        if (count[static_cast<std::size_t>(k)])
            std::printf("wait <= %2d ms: %.4f\n", k, share);
        if (p50 < 0 && share >= 0.50)
            p50 = k;
        if (p99 < 0 && share >= 0.99)
            p99 = k;
    }
    std::printf("model p50 %d ms, p99 %d ms\n", p50, p99);
    return 0;
}

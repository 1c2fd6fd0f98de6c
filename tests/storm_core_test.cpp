#include "storm.h"

#include <gtest/gtest.h>

#include <iostream>

namespace yomisuke::storm {
namespace {

TEST(EngineStorm, InvariantsHoldOverAMillionEvents) {
    const std::uint64_t seed = seedFromEnvironment();
    std::cout << "engine storm seed " << seed << " (YOMISUKE_STORM_SEED repeats it)" << std::endl;
    EXPECT_EQ(storm([] { return std::make_unique<Engine>(); }, seed, 1'000'000), "");
}

// The harness itself: a RESET that forgets the history is caught, and the
// report gives the seed and the two events that show it.
TEST(EngineStorm, AFaultIsReportedWithItsSeedAndShortestEvents) {
    struct ForgetfulReset : Engine {
        void apply(const Event& event) override {
            const History kept = history_;
            Engine::apply(event);
            if (event.op == Op::Reset)
                history_ = kept;
        }
    };
    const std::string report = storm([] { return std::make_unique<ForgetfulReset>(); }, 7, 2'000);
    EXPECT_NE(report.find("seed 7:"), std::string::npos) << report;
    EXPECT_NE(report.find("(2): STOP RESET \n"), std::string::npos) << report;
    EXPECT_NE(report.find("history not empty after RESET"), std::string::npos) << report;
}

} // namespace
} // namespace yomisuke::storm

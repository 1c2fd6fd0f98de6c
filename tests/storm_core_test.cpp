#include "draw/final_pick.h"
#include "draw/random_source.h"
#include "draw/tick.h"
#include "history/reset.h"
#include "storm.h"

#include <gtest/gtest.h>

#include <iostream>

namespace yomisuke::storm {
namespace {

// The engine as the window runs it, with the timer reduced to a flag.
class Engine : public Subject {
  public:
    void apply(const Event& event) override {
        switch (event.op) {
        case Op::Start:
            spinning_ = true;
            break;
        case Op::Tick:
            clock_.step(event.arg);
            if (spinning_)
                tick(board_, random_);
            break;
        case Op::Stop:
            finalPick(board_, random_);
            spinning_ = false;
            pushHistory(history_, board_);
            break;
        case Op::Reset:
            reset(board_, history_);
            break;
        case Op::Kind:
            board_.kind = static_cast<BetKind>(event.arg);
            break;
        case Op::Repeats:
            board_.repeatsAllowed = event.arg == 1;
            break;
        case Op::Maximum:
            board_.maximum = static_cast<std::int32_t>(event.arg);
            break;
        }
    }

    Snapshot snapshot() const override { return {board_, history_, spinning_}; }

  protected:
    Board board_;
    History history_;

  private:
    bool spinning_ = false;
    Clock clock_;
    RandomSource random_{[this] { return clock_.read(); }};
};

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

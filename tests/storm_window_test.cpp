#include "storm.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>

namespace yomisuke::storm {
namespace {

// The real window, driven by clicks; ticks are run by hand while its timer is
// on, so the clock the storm moves decides every draw.
class Window : public Subject {
  public:
    Window() : form_(std::make_unique<TForm1>([this] { return clock_.read(); })) { form_->show(); }

    void apply(const Event& event) override {
        switch (event.op) {
        case Op::Start:
            click(form::kStartButton);
            break;
        case Op::Tick:
            clock_.step(event.arg);
            if (timer()->isActive())
                form_->Timer1Timer();
            break;
        case Op::Stop:
            click(form::kStopButton);
            break;
        case Op::Reset:
            click(form::kResetButton);
            break;
        case Op::Kind:
            click(testing::kindButton(kBetKinds[event.arg]));
            break;
        case Op::Repeats:
            click(event.arg == 1 ? form::kRepeatsButton : form::kNoRepeatsButton);
            break;
        case Op::Maximum:
            field()->setValue(static_cast<int>(event.arg));
            break;
        }
    }

    Snapshot snapshot() const override {
        Snapshot shot;
        Board& board = shot.board;
        for (std::size_t i = 0; i < board.slots.size(); ++i) {
            board.slots[i] = text(form::kSlots[i]);
            board.lastDraws[i] = text(form::kLastDraws[i]);
        }
        board.separator1 = text(form::kSeparators[0]);
        board.separator2 = text(form::kSeparators[1]);
        for (std::size_t row = 0; row < History::kLines; ++row)
            shot.history.lines[row] = text(form::kHistoryLines[row]);
        board.repeatsAllowed = checked(form::kRepeatsButton);
        shot.repeatsChecked = checked(form::kRepeatsButton) + checked(form::kNoRepeatsButton);
        shot.kindsChecked = 0;
        for (const auto& [button, kind] : form::kKindButtons)
            if (checked(button)) {
                ++shot.kindsChecked;
                board.kind = kind;
            }
        board.maximum = field()->value();
        shot.spinning = timer()->isActive();
        return shot;
    }

  private:
    QSpinBox* field() const { return testing::control(*form_, form::kMaximumField); }
    QTimer* timer() const { return testing::control(*form_, form::kTimer); }
    std::string text(form::LabelId label) const {
        return testing::control(*form_, label)->text().toStdString();
    }
    bool checked(form::RadioId option) const {
        return testing::control(*form_, option)->isChecked();
    }
    void click(form::ButtonId button) {
        QTest::mouseClick(testing::control(*form_, button), Qt::LeftButton);
    }
    void click(form::RadioId option) {
        QTest::mouseClick(testing::control(*form_, option), Qt::LeftButton);
    }

    Clock clock_;
    std::unique_ptr<TForm1> form_;
};

// The window and the bare engine take the same events, each over its own
// clock moved alike; after every event the window must show what the engine
// holds, label by label and option by option.
class WindowBesideEngine : public Subject {
  public:
    void apply(const Event& event) override {
        window_.apply(event);
        engine_.apply(event);
        const Snapshot shown = window_.snapshot(), held = engine_.snapshot();
        if (shown != held)
            throw std::runtime_error("the window shows\n  " + describe(shown) +
                                     "\nwhere the engine holds\n  " + describe(held));
    }

    Snapshot snapshot() const override { return window_.snapshot(); }

  private:
    Window window_;
    Engine engine_;
};

TEST(WindowStorm, TheWindowFollowsTheEngineOverFiftyThousandClicksAndTicks) {
    const std::uint64_t seed = seedFromEnvironment();
    std::cout << "window storm seed " << seed << " (YOMISUKE_STORM_SEED repeats it)" << std::endl;
    EXPECT_EQ(storm([] { return std::make_unique<WindowBesideEngine>(); }, seed, 50'000), "");
}

} // namespace
} // namespace yomisuke::storm

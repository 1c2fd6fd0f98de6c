#include "desktop/application.h"
#include "main_window.h"
#include "storm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>

namespace yomisuke::storm {
namespace {

// The ticket-type buttons of 式別.
struct KindButton {
    const char* name;
    BetKind kind;
};
constexpr KindButton kKindButtons[] = {{"RadioButton3", BetKind::TwoInOrder},
                                       {"RadioButton4", BetKind::TwoAnyOrder},
                                       {"RadioButton5", BetKind::ThreeInOrder},
                                       {"RadioButton6", BetKind::ThreeAnyOrder}};

// The real window, driven by clicks; ticks are run by hand while its timer is
// on, so the clock the storm moves decides every draw.
class Window : public Subject {
  public:
    Window() : form_(std::make_unique<TForm1>([this] { return clock_.read(); })) { form_->show(); }

    void apply(const Event& event) override {
        switch (event.op) {
        case Op::Start:
            click("Button1");
            break;
        case Op::Tick:
            clock_.step(event.arg);
            if (find<QTimer>("Timer1")->isActive())
                form_->Timer1Timer();
            break;
        case Op::Stop:
            click("Button2");
            break;
        case Op::Reset:
            click("Button3");
            break;
        case Op::Kind:
            for (const auto& [name, kind] : kKindButtons)
                if (kind == kBetKinds[event.arg])
                    click(name);
            break;
        case Op::Repeats:
            click(event.arg == 1 ? "RadioButton1" : "RadioButton2");
            break;
        case Op::Maximum:
            find<QSpinBox>("SpinEdit1")->setValue(static_cast<int>(event.arg));
            break;
        }
    }

    Snapshot snapshot() const override {
        Snapshot shot;
        Board& board = shot.board;
        for (std::size_t i = 0; i < 3; ++i) {
            board.slots[i] = text(static_cast<int>(i) + 1);
            board.lastDraws[i] = text(static_cast<int>(i) + 4);
        }
        board.separator1 = text(7);
        board.separator2 = text(8);
        for (std::size_t row = 0; row < History::kLines; ++row)
            shot.history.lines[row] = text(static_cast<int>(10 + row));
        board.repeatsAllowed = checked("RadioButton1");
        shot.repeatsChecked = checked("RadioButton1") + checked("RadioButton2");
        shot.kindsChecked = 0;
        for (const auto& [name, kind] : kKindButtons)
            if (checked(name)) {
                ++shot.kindsChecked;
                board.kind = kind;
            }
        board.maximum = find<QSpinBox>("SpinEdit1")->value();
        shot.spinning = find<QTimer>("Timer1")->isActive();
        return shot;
    }

  private:
    template <typename T = QWidget> T* find(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    std::string text(int label) const {
        return form_->findChild<QLabel*>(QStringLiteral("Label%1").arg(label))
            ->text()
            .toStdString();
    }
    bool checked(const char* name) const { return find<QAbstractButton>(name)->isChecked(); }
    void click(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }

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

// START, the ticks and STOP through the window's buttons, over a fake clock:
// the exact pick of every ticket type with and without repeats, RESET, and a
// second START. Expected numbers follow from the generator's arithmetic:
//   12:34:56.789 (45,296,789): below 18 → 9, 5, 7; below 42 → 21, 12, 15
//   12:34:56.798 (45,296,798): below 18 → 14, 14, 8
//   12:34:56.799 (45,296,799): below 18 → 15, 11, 14
#include "window_fixture.h"

namespace yomisuke::testing {
namespace {

constexpr std::uint32_t k12_34_56_798 = 45'296'798;

std::string line(int row) {
    return std::string(form::kHistoryLines[static_cast<std::size_t>(row - 1)]);
}

class Picks : public WindowTest {
  protected:
    void SetUp() override { open(clock.clock()); }
    std::string row(int number) const { return text(line(number)); }

    FakeClock clock{k12_34_56_789};
};

// The tick draws 14, 14, 8: with repeats allowed STOP keeps them; without, it
// takes the first millisecond on whose draws differ, 15, 11, 14.
class PicksWithARepeat : public Picks {
  protected:
    void SetUp() override { open(repeating.clock()); }
    FakeClock repeating{k12_34_56_798};
};

TEST_F(PicksWithARepeat, EveryTicketTypeWithAndWithoutRepeats) {
    struct Case {
        const char* kind;
        const char* repeats;
        const char* slots[3];
        const char* entry;
    };
    const Case cases[] = {
        {"RadioButton3", "RadioButton1", {"14", "14", ""}, "2連単 14→14"},
        {"RadioButton4", "RadioButton1", {"14", "14", ""}, "2連複 14－14"},
        {"RadioButton5", "RadioButton1", {"14", "14", "8"}, "3連単 14→14→8"},
        {"RadioButton6", "RadioButton1", {"8", "14", "14"}, "3連複 8－14－14"},
        {"RadioButton3", "RadioButton2", {"15", "11", ""}, "2連単 15→11"},
        {"RadioButton4", "RadioButton2", {"11", "15", ""}, "2連複 11－15"},
        {"RadioButton5", "RadioButton2", {"15", "11", "14"}, "3連単 15→11→14"},
        {"RadioButton6", "RadioButton2", {"11", "14", "15"}, "3連複 11－14－15"},
    };
    int picks = 0;
    for (const auto& c : cases) {
        const std::string name = std::string(c.kind) + " with " + c.repeats;
        click(c.kind);
        click(c.repeats);
        ASSERT_TRUE(checked(c.kind) && checked(c.repeats)) << name;
        click("Button1");
        ASSERT_TRUE(form->spinning()) << name;
        form->Timer1Timer();
        EXPECT_EQ(text("Label4") + text("Label5") + text("Label6"), "14148") << name;
        click("Button2");
        ++picks;
        EXPECT_FALSE(form->spinning()) << name;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(text(form::kSlots[i]), c.slots[i]) << name << ", slot " << i + 1;
        EXPECT_EQ(row(1), c.entry) << name;
        EXPECT_EQ(text("Label4") + text("Label5") + text("Label6"), "14148")
            << name << ": STOP leaves the last draws";
        // RESET: the next case starts from blank slots and the default options.
        click("Button3");
    }
    EXPECT_EQ(picks, 8);
}

TEST_F(Picks, TheHistoryShiftsDownAndDropsItsOldestLine) {
    click("RadioButton5");
    click("Button1");
    form->Timer1Timer();
    for (int pick = 1; pick <= 11; ++pick) {
        click("Button2");
        EXPECT_EQ(row(1), "3連単 9→5→7") << "pick " << pick;
        EXPECT_EQ(row(std::min(pick, 10)), "3連単 9→5→7") << "pick " << pick;
        if (pick < 10) {
            EXPECT_EQ(row(pick + 1), "") << "pick " << pick;
        }
    }
    EXPECT_EQ(clock.reads(), 1u) << "9, 5, 7 differ: no STOP draws";
}

TEST_F(Picks, ResetWhileSpinning) {
    setText("SpinEdit1", "42");
    click("RadioButton1");
    click("RadioButton6");
    click("Button1");
    form->Timer1Timer();
    click("Button2");
    ASSERT_EQ(row(1), "3連複 12－15－21"); // its draws below 42: 21, 12, 15
    click("Button1");
    form->Timer1Timer();
    ASSERT_EQ(text("Label7"), "－");

    click("Button3");
    EXPECT_TRUE(checked("RadioButton2"));
    EXPECT_FALSE(checked("RadioButton1"));
    EXPECT_TRUE(checked("RadioButton3"));
    EXPECT_FALSE(checked("RadioButton6"));
    for (const auto slot : form::kSlots)
        EXPECT_EQ(text(slot), "") << slot;
    EXPECT_EQ(text("Label7"), "→");
    EXPECT_EQ(text("Label8"), "\u3000");
    for (int number = 1; number <= 10; ++number)
        EXPECT_EQ(row(number), "") << number;
    EXPECT_TRUE(form->spinning()) << "RESET leaves the spinning alone";
    EXPECT_EQ(text("SpinEdit1"), "42");
    EXPECT_EQ(text("Label4"), "21");

    // The next tick refills the slots, reading the blanks as 1: W1 = 1+1 = 2,
    // W3 = 1+1 = 2, W1 = 2+2 = 4; two places now, so slot 3 stays blank.
    form->Timer1Timer();
    EXPECT_EQ(text("Label1"), "4");
    EXPECT_EQ(text("Label2"), "1");
    EXPECT_EQ(text("Label3"), "");
    EXPECT_EQ(text("Label7"), "→");
    EXPECT_EQ(text("Label8"), "\u3000");
}

TEST_F(Picks, StopAfterResetUsesTheDrawsFromBefore) {
    click("Button1");
    form->Timer1Timer();
    click("Button2");
    click("Button3");
    click("Button2");
    EXPECT_EQ(row(1), "2連単 9→5");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(clock.reads(), 1u) << "9, 5, 7 differ: STOP draws nothing";
}

TEST_F(Picks, StopBeforeAnyTickNeverListsZero) {
    click("RadioButton1");
    click("Button2");
    EXPECT_EQ(row(1), "2連単 9→5");
    EXPECT_EQ(text("Label4"), "0") << "STOP leaves the last draws alone";
}

TEST_F(Picks, SeparatorsFollowTheTicketTypeOnlyOnceATickRuns) {
    struct Case {
        const char* button;
        const char* separator1;
        const char* separator2;
    };
    const Case cases[] = {
        {"RadioButton5", "→", "→"},
        {"RadioButton6", "－", "－"},
        {"RadioButton4", "－", "\u3000"},
        {"RadioButton3", "→", "\u3000"},
    };
    for (const auto& c : cases) {
        const std::string before7 = text("Label7");
        const std::string before8 = text("Label8");
        click(c.button);
        ASSERT_TRUE(checked(c.button)) << c.button;
        EXPECT_EQ(text("Label7"), before7) << c.button;
        EXPECT_EQ(text("Label8"), before8) << c.button;
        form->Timer1Timer();
        EXPECT_EQ(text("Label7"), c.separator1) << c.button;
        EXPECT_EQ(text("Label8"), c.separator2) << c.button;
    }
}

// The first tick after START reads the blank slots as 1 and takes every draw.
TEST_F(Picks, StartThenATickShowsTheDraws) {
    click("Button1");
    EXPECT_TRUE(form->spinning());
    form->Timer1Timer();
    EXPECT_EQ(text("Label1"), "9");
    EXPECT_EQ(text("Label2"), "5");
    EXPECT_EQ(text("Label3"), "");
    EXPECT_EQ(text("Label4"), "9");
    EXPECT_EQ(text("Label5"), "5");
    EXPECT_EQ(text("Label6"), "7");
}

// Real ticks from Timer1: START sets it going, a second START neither stops
// nor restarts it, STOP stops it.
class RealTicks : public WindowTest {
  protected:
    void SetUp() override {
        open([this] {
            ++ticks;
            return k12_34_56_789;
        });
    }
    int ticks = 0;
};

TEST_F(RealTicks, TimerTicksUntilStopAndASecondStartChangesNothing) {
    click("Button1");
    ASSERT_TRUE(waitFor([this] { return ticks >= 3; })) << ticks << " ticks";
    click("Button1");
    EXPECT_TRUE(form->spinning());
    const int before = ticks;
    ASSERT_TRUE(waitFor([&] { return ticks >= before + 3; })) << "still ticking";
    EXPECT_EQ(text("Label4"), "9");
    click("Button2");
    EXPECT_FALSE(form->spinning());
    const int stopped = ticks;
    // Timer1 itself is gone, not only ignored: killing it again finds none.
    EXPECT_FALSE(KillTimer(form->handle(), TForm1::kTimer1)) << "Timer1 left set";
    // A tick Windows had already queued when STOP ran is not run.
    PostMessageW(form->handle(), WM_TIMER, TForm1::kTimer1, 0);
    pump();
    EXPECT_EQ(ticks, stopped);
    EXPECT_EQ(text("Label4"), "9");
    EXPECT_EQ(text(line(1)), "2連単 9→5");
}

} // namespace
} // namespace yomisuke::testing

// START, the ticks and STOP through the window's buttons, over a fake clock:
// the exact pick of every ticket type with and without repeats, RESET, and a
// second START. Expected numbers follow from the generator's arithmetic:
//   12:34:56.789 (45,296,789): below 18 → 9, 5, 7; below 42 → 21, 12, 15
//   12:34:56.798 (45,296,798): below 18 → 14, 14, 8
//   12:34:56.799 (45,296,799): below 18 → 15, 11, 14
#include "shared/separator_cases.h"
#include "window_fixture.h"

#include <sstream>

namespace yomisuke::testing {
namespace {

constexpr std::uint32_t k12_34_56_798 = 45'296'798;

form::LabelId line(int row) {
    return form::kHistoryLines[static_cast<std::size_t>(row - 1)];
}

class Picks : public WindowTest {
  protected:
    void SetUp() override { open(clock.clock()); }
    std::string row(int number) const { return text(line(number)); }
    // The three hidden draws' texts, one after another.
    std::string lastDraws() const {
        std::string all;
        for (const auto draw : form::kLastDraws)
            all += text(draw);
        return all;
    }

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
    using enum BetKind;
    struct Case {
        BetKind kind;
        bool repeats;
        const char* slots[3];
        const char* entry;
    };
    const Case cases[] = {
        {TwoInOrder, true, {"14", "14", ""}, "2連単 14→14"},
        {TwoAnyOrder, true, {"14", "14", ""}, "2連複 14－14"},
        {ThreeInOrder, true, {"14", "14", "8"}, "3連単 14→14→8"},
        {ThreeAnyOrder, true, {"8", "14", "14"}, "3連複 8－14－14"},
        {TwoInOrder, false, {"15", "11", ""}, "2連単 15→11"},
        {TwoAnyOrder, false, {"11", "15", ""}, "2連複 11－15"},
        {ThreeInOrder, false, {"15", "11", "14"}, "3連単 15→11→14"},
        {ThreeAnyOrder, false, {"11", "14", "15"}, "3連複 11－14－15"},
    };
    int picks = 0;
    for (const auto& c : cases) {
        const form::RadioId kind = kindButton(c.kind);
        const form::RadioId repeats = c.repeats ? form::kRepeatsButton : form::kNoRepeatsButton;
        std::ostringstream named;
        named << kind << " with " << repeats;
        const std::string name = named.str();
        click(kind);
        click(repeats);
        ASSERT_TRUE(checked(kind) && checked(repeats)) << name;
        click(form::kStartButton);
        ASSERT_TRUE(form->spinning()) << name;
        form->Timer1Timer();
        EXPECT_EQ(lastDraws(), "14148") << name;
        click(form::kStopButton);
        ++picks;
        EXPECT_FALSE(form->spinning()) << name;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(text(form::kSlots[i]), c.slots[i]) << name << ", slot " << i + 1;
        EXPECT_EQ(row(1), c.entry) << name;
        EXPECT_EQ(lastDraws(), "14148") << name << ": STOP leaves the last draws";
        // RESET: the next case starts from blank slots and the default options.
        click(form::kResetButton);
    }
    EXPECT_EQ(picks, 8);
}

TEST_F(Picks, TheHistoryShiftsDownAndDropsItsOldestLine) {
    click(kindButton(BetKind::ThreeInOrder));
    click(form::kStartButton);
    form->Timer1Timer();
    for (int pick = 1; pick <= 11; ++pick) {
        click(form::kStopButton);
        EXPECT_EQ(row(1), "3連単 9→5→7") << "pick " << pick;
        EXPECT_EQ(row(std::min(pick, 10)), "3連単 9→5→7") << "pick " << pick;
        if (pick < 10) {
            EXPECT_EQ(row(pick + 1), "") << "pick " << pick;
        }
    }
    EXPECT_EQ(clock.reads(), 1u) << "9, 5, 7 differ: no STOP draws";
}

TEST_F(Picks, ResetWhileSpinning) {
    setText(form::kMaximumField, "42");
    click(form::kRepeatsButton);
    click(kindButton(BetKind::ThreeAnyOrder));
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    ASSERT_EQ(row(1), "3連複 12－15－21"); // its draws below 42: 21, 12, 15
    click(form::kStartButton);
    form->Timer1Timer();
    ASSERT_EQ(text(form::kSeparators[0]), "－");

    click(form::kResetButton);
    EXPECT_TRUE(checked(form::kNoRepeatsButton));
    EXPECT_FALSE(checked(form::kRepeatsButton));
    EXPECT_TRUE(checked(kindButton(BetKind::TwoInOrder)));
    EXPECT_FALSE(checked(kindButton(BetKind::ThreeAnyOrder)));
    for (const auto slot : form::kSlots)
        EXPECT_EQ(text(slot), "") << slot;
    for (const auto separator : form::kSeparators)
        EXPECT_EQ(text(separator), form::component(separator).caption)
            << separator << ", as designed";
    for (const auto history : form::kHistoryLines)
        EXPECT_EQ(text(history), "") << history;
    EXPECT_TRUE(form->spinning()) << "RESET leaves the spinning alone";
    EXPECT_EQ(text(form::kMaximumField), "42");
    EXPECT_EQ(text(form::kLastDraws[0]), "21");

    // The next tick refills the slots, reading the blanks as 1: W1 = 1+1 = 2,
    // W3 = 1+1 = 2, W1 = 2+2 = 4; two places now, so slot 3 stays blank.
    form->Timer1Timer();
    EXPECT_EQ(text(form::kSlots[0]), "4");
    EXPECT_EQ(text(form::kSlots[1]), "1");
    EXPECT_EQ(text(form::kSlots[2]), "");
    EXPECT_EQ(text(form::kSeparators[0]), "→");
    EXPECT_EQ(text(form::kSeparators[1]), "\u3000");
}

TEST_F(Picks, StopAfterResetUsesTheDrawsFromBefore) {
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    click(form::kResetButton);
    click(form::kStopButton);
    EXPECT_EQ(row(1), "2連単 9→5");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(clock.reads(), 1u) << "9, 5, 7 differ: STOP draws nothing";
}

TEST_F(Picks, StopBeforeAnyTickNeverListsZero) {
    click(form::kRepeatsButton);
    click(form::kStopButton);
    EXPECT_EQ(row(1), "2連単 9→5");
    EXPECT_EQ(text(form::kLastDraws[0]), "0") << "STOP leaves the last draws alone";
}

TEST_F(Picks, SeparatorsFollowTheTicketTypeOnlyOnceATickRuns) {
    const auto [first, second] = form::kSeparators;
    for (const SeparatorCase& c : kSeparatorCases) {
        const form::RadioId button = c.button;
        const std::string before1 = text(first);
        const std::string before2 = text(second);
        click(button);
        ASSERT_TRUE(checked(button)) << button;
        EXPECT_EQ(text(first), before1) << button;
        EXPECT_EQ(text(second), before2) << button;
        form->Timer1Timer();
        EXPECT_EQ(text(first), c.separator1) << button;
        EXPECT_EQ(text(second), c.separator2) << button;
    }
}

// The first tick after START reads the blank slots as 1 and takes every draw.
TEST_F(Picks, StartThenATickShowsTheDraws) {
    click(form::kStartButton);
    EXPECT_TRUE(form->spinning());
    form->Timer1Timer();
    EXPECT_EQ(text(form::kSlots[0]), "9");
    EXPECT_EQ(text(form::kSlots[1]), "5");
    EXPECT_EQ(text(form::kSlots[2]), "");
    EXPECT_EQ(text(form::kLastDraws[0]), "9");
    EXPECT_EQ(text(form::kLastDraws[1]), "5");
    EXPECT_EQ(text(form::kLastDraws[2]), "7");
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
    click(form::kStartButton);
    ASSERT_TRUE(waitFor([this] { return ticks >= 3; })) << ticks << " ticks";
    click(form::kStartButton);
    EXPECT_TRUE(form->spinning());
    const int before = ticks;
    ASSERT_TRUE(waitFor([&] { return ticks >= before + 3; })) << "still ticking";
    EXPECT_EQ(text(form::kLastDraws[0]), "9");
    click(form::kStopButton);
    EXPECT_FALSE(form->spinning());
    const int stopped = ticks;
    // Timer1 itself is gone, not only ignored: killing it again finds none.
    EXPECT_FALSE(KillTimer(form->handle(), TForm1::kTimer1)) << "Timer1 left set";
    // A tick Windows had already queued when STOP ran is not run.
    PostMessageW(form->handle(), WM_TIMER, TForm1::kTimer1, 0);
    pump();
    EXPECT_EQ(ticks, stopped);
    EXPECT_EQ(text(form::kLastDraws[0]), "9");
    EXPECT_EQ(text(line(1)), "2連単 9→5");
}

} // namespace
} // namespace yomisuke::testing

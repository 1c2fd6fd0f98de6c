#include "window_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSpinBox>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::k12_34_56_789;

using testing::kindButton;

class PickWindow : public testing::WindowTest {
  protected:
    // The history line of a row, 1 the newest.
    QString line(int row) const {
        return text(form::kHistoryLines[static_cast<std::size_t>(row - 1)]);
    }
};

class RealClockWindow : public PickWindow {
  protected:
    void SetUp() override { open(systemTimeOfDayMs); }
};

// START, real ticks on the real clock, STOP: the line has the exact form of the
// ticket type, with numbers in range, different, and ascending where the order is free.
TEST_F(RealClockWindow, StopListsThePickInTheFormOfEachTicketType) {
    struct Case {
        BetKind kind;
        const char* pattern;
        bool ascending;
    };
    const Case cases[] = {
        {BetKind::TwoInOrder, "^2連単 (\\d+)→(\\d+)$", false},
        {BetKind::TwoAnyOrder, "^2連複 (\\d+)－(\\d+)$", true},
        {BetKind::ThreeInOrder, "^3連単 (\\d+)→(\\d+)→(\\d+)$", false},
        {BetKind::ThreeAnyOrder, "^3連複 (\\d+)－(\\d+)－(\\d+)$", true},
    };
    for (const auto& c : cases) {
        const std::string_view button = form::component(kindButton(c.kind)).name;
        click(kindButton(c.kind));
        click(form::kStartButton);
        ASSERT_TRUE(waitForATick()) << button;
        click(form::kStopButton);
        EXPECT_FALSE(timer()->isActive()) << button;

        const auto match = QRegularExpression(QString::fromUtf8(c.pattern)).match(line(1));
        ASSERT_TRUE(match.hasMatch()) << button << ": " << line(1).toStdString();
        QList<int> numbers;
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            numbers << match.captured(i).toInt();
        for (int i = 0; i < numbers.size(); ++i) {
            EXPECT_GE(numbers[i], 1) << button;
            EXPECT_LE(numbers[i], form::kMaximumRange.value) << button;
            for (int j = 0; j < i; ++j) {
                EXPECT_NE(numbers[i], numbers[j]) << button << ": なし is checked";
                if (c.ascending) {
                    EXPECT_LT(numbers[j], numbers[i]) << button;
                }
            }
        }
        EXPECT_EQ(text(form::kSlots[0]).toInt(), numbers[0]) << button;
        EXPECT_EQ(text(form::kSlots[1]).toInt(), numbers[1]) << button;
        EXPECT_EQ(text(form::kSlots[2]),
                  numbers.size() == 3 ? QString::number(numbers[2]) : QString())
            << button;
    }
    EXPECT_TRUE(line(4).startsWith(QStringLiteral("2連単 "))) << "oldest pick in row 4";
    EXPECT_EQ(line(5), QString());
}

class FakeClockWindow : public PickWindow {
  protected:
    void SetUp() override { open(clock.clock()); }
    FakeClock clock{k12_34_56_789}; // draws 9, 5, 7
};

TEST_F(FakeClockWindow, ResetWhileSpinning) {
    field()->setValue(42);
    click(form::kRepeatsButton);
    click(kindButton(BetKind::ThreeAnyOrder));
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    ASSERT_EQ(line(1), QStringLiteral("3連複 12－15－21")); // its draws below 42: 21, 12, 15
    click(form::kStartButton);
    form->Timer1Timer();
    ASSERT_EQ(text(form::kSeparators[0]), QStringLiteral("－"));

    click(form::kResetButton);
    EXPECT_TRUE(checked(form::kNoRepeatsButton));
    EXPECT_FALSE(checked(form::kRepeatsButton));
    EXPECT_TRUE(checked(kindButton(BetKind::TwoInOrder)));
    EXPECT_FALSE(checked(kindButton(BetKind::ThreeAnyOrder)));
    for (const form::LabelId slot : form::kSlots)
        EXPECT_EQ(text(slot), QString()) << form::component(slot).name;
    EXPECT_EQ(text(form::kSeparators[0]), QStringLiteral("→"));
    EXPECT_EQ(text(form::kSeparators[1]), QStringLiteral("\u3000"));
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(line(row), QString()) << row;
    EXPECT_TRUE(timer()->isActive()) << "RESET leaves the spinning alone";
    EXPECT_EQ(field()->value(), 42);
    EXPECT_EQ(text(form::kLastDraws[0]), QStringLiteral("21"));

    // The next tick refills the slots, reading the blanks as 1: W1 = 1+1 = 2,
    // W3 = 1+1 = 2, W1 = 2+2 = 4; two places now, so slot 3 stays blank.
    form->Timer1Timer();
    EXPECT_EQ(text(form::kSlots[0]), QStringLiteral("4"));
    EXPECT_EQ(text(form::kSlots[1]), QStringLiteral("1"));
    EXPECT_EQ(text(form::kSlots[2]), QString());
    EXPECT_EQ(text(form::kSeparators[0]), QStringLiteral("→"));
    EXPECT_EQ(text(form::kSeparators[1]), QStringLiteral("\u3000"));
}

TEST_F(FakeClockWindow, StopAfterResetUsesTheDrawsFromBefore) {
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    click(form::kResetButton);
    click(form::kStopButton);
    EXPECT_EQ(line(1), QStringLiteral("2連単 9→5"));
    EXPECT_EQ(line(2), QString());
    EXPECT_EQ(clock.reads(), 1u) << "9, 5, 7 differ: STOP draws nothing";
}

// STOP runs in full on every click, spinning or not: a double-click stops the
// spin and lists the pick, then lists the same last draws again.
TEST_F(FakeClockWindow, ADoubleClickOnStopListsThePickTwice) {
    click(form::kStartButton);
    form->Timer1Timer();
    // As Qt hands a double-click to a widget: the second press comes as a
    // press and a double-click.
    auto* stop = button(form::kStopButton);
    const QPointF at = QRectF(stop->rect()).center();
    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
          QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, at, stop->mapToGlobal(at), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(stop, &event);
    }
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(line(1), QStringLiteral("2連単 9→5"));
    EXPECT_EQ(line(2), QStringLiteral("2連単 9→5"));
    EXPECT_EQ(line(3), QString());
}

TEST_F(FakeClockWindow, StopBeforeAnyTickNeverListsZero) {
    click(form::kRepeatsButton);
    click(form::kStopButton);
    EXPECT_EQ(line(1), QStringLiteral("2連単 9→5"));
    EXPECT_EQ(text(form::kLastDraws[0]), QStringLiteral("0")) << "STOP leaves the last draws alone";
}

// The first millisecond from 12:34:56.789 whose draws below 99 all have two digits.
std::uint32_t twoDigitSeed() {
    for (std::uint32_t seed = k12_34_56_789;; ++seed) {
        RandomSource random([seed] { return seed; });
        random.Reseed();
        if (random.Below(99) >= 9 && random.Below(99) >= 9 && random.Below(99) >= 9)
            return seed;
    }
}

class WideLineWindow : public PickWindow {
  protected:
    void SetUp() override { open(clock.clock()); }
    FakeClock clock{twoDigitSeed()};
};

// A pick wider than its line's box in the window's font keeps the box and its
// whole text, drawn condensed until it fits: neither wrapped, elided nor cut.
// The next, shorter pick there is drawn at its natural width again.
TEST_F(WideLineWindow, LongLinesAreCondensedToFitTheirBox) {
    field()->setValue(99);
    click(form::kRepeatsButton);
    click(kindButton(BetKind::ThreeInOrder));
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);

    auto* box = label(form::kHistoryLines[0]);
    const QString pick = box->text();
    ASSERT_TRUE(
        QRegularExpression(QStringLiteral("^3連単 \\d\\d→\\d\\d→\\d\\d$")).match(pick).hasMatch())
        << pick.toStdString();
    const int room = box->contentsRect().width() - box->indent();
    ASSERT_GT(QFontMetrics(form->font()).horizontalAdvance(pick), room)
        << "a line wider than its box in the window's font";
    EXPECT_LE(box->fontMetrics().horizontalAdvance(pick), room);
    EXPECT_LT(box->font().stretch(), 100);
    EXPECT_FALSE(box->wordWrap());
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->width(), form::component(form::kHistoryLines[0]).bounds.width)
        << "the box keeps its size";

    click(kindButton(BetKind::TwoInOrder));
    field()->setValue(3);
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    ASSERT_EQ(box->text().size(), 7) << box->text().toStdString(); // "2連単 a→b"
    EXPECT_EQ(box->font().stretch(), QFont::Unstretched);
}

} // namespace
} // namespace yomisuke

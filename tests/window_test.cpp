/*
 * Checks the window from outside, through its widgets, against the design and the expected
 * behaviour: boxes, texts, fonts, accessibility and focus order first, then what clicks and ticks
 * do. Each test gets a newly opened window from the fixture, over a clock fed with a known time,
 * so the draws can be written down as constants. Most ticks are run by calling the timer's handler
 * directly; the last test lets the real timer run, because it is about errors thrown while events
 * are being delivered.
 */
#include "form/form_design.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::k12_34_56_789;

class Window : public testing::WindowTest {
  protected:
    void SetUp() override { open(clock.clock()); }
    FakeClock clock{k12_34_56_789};
};

TEST_F(Window, StartsAsDesigned) {
    struct Control {
        const char* name;
        const char* kind; // class name
        QRect geometry;   // relative to the parent; empty size: sized to its text
        const char* text; // caption or label text
    };
    // A sample of the controls rather than the full set; of numbered runs such as the history
    // lines, mostly the ends are listed.
    const Control controls[] = {
        {"Label1", "QLabel", {8, 8, 51, 48}, ""},
        {"Label2", "QLabel", {96, 8, 51, 48}, ""},
        {"Label3", "QLabel", {184, 8, 49, 48}, ""},
        {"Label4", "QLabel", {32, 24, 0, 0}, "0"},
        {"Label5", "QLabel", {118, 24, 0, 0}, "0"},
        {"Label6", "QLabel", {208, 24, 0, 0}, "0"},
        {"Label7", "QLabel", {64, 16, 0, 0}, "→"},
        {"Label8", "QLabel", {152, 16, 0, 0}, "\u3000"},
        {"Button1", "QPushButton", {8, 64, 65, 25}, "START"},
        {"Button2", "QPushButton", {88, 64, 65, 25}, "STOP"},
        {"Button3", "QPushButton", {168, 64, 65, 25}, "RESET"},
        {"GroupBox1", "QGroupBox", {8, 96, 65, 57}, "ゾロ目"},
        {"RadioButton1", "QRadioButton", {8, 16, 49, 17}, "あり"},
        {"RadioButton2", "QRadioButton", {8, 32, 41, 17}, "なし"},
        {"GroupBox2", "QGroupBox", {80, 96, 153, 57}, "式別"},
        {"RadioButton3", "QRadioButton", {8, 16, 73, 17}, "２連単式"},
        {"RadioButton4", "QRadioButton", {8, 32, 73, 17}, "２連複式"},
        {"RadioButton5", "QRadioButton", {80, 16, 65, 17}, "３連単式"},
        {"RadioButton6", "QRadioButton", {80, 32, 65, 17}, "３連複式"},
        {"Label9", "QLabel", {48, 164, 0, 0}, "最大値(3-99)"},
        {"SpinEdit1", "yomisuke::SpinEdit", {128, 160, 65, 21}, "18"},
        {"Label30", "QLabel", {8, 188, 0, 0}, "過去10回の出目"},
        {"Label10", "QLabel", {16, 208, 97, 12}, ""},
        {"Label14", "QLabel", {16, 272, 97, 12}, ""},
        {"Label15", "QLabel", {136, 208, 97, 12}, ""},
        {"Label19", "QLabel", {136, 272, 97, 12}, ""},
        {"Label20", "QLabel", {6, 208, 0, 0}, "1"},
        {"Label24", "QLabel", {6, 272, 0, 0}, "5"},
        {"Label25", "QLabel", {126, 208, 0, 0}, "6"},
        {"Label28", "QLabel", {126, 256, 0, 0}, "9"},
    };
    for (const auto& c : controls) {
        const auto* widget = find(c.name);
        // Stops the test here, as the lines below dereference the widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), c.kind) << c.name;
        // A zero width or height makes the QRect empty. The size of such a label follows from its
        // font and text, so only its position is compared.
        if (c.geometry.isEmpty()) {
            EXPECT_EQ(widget->pos(), c.geometry.topLeft()) << c.name;
        } else {
            EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
        }
        // Each kind of widget keeps its text elsewhere: label and button in text(), group box in
        // title(), spin box in its displayed number. A widget of another kind would leave this
        // empty and fail against a non-empty caption.
        QString shown;
        if (auto* label = qobject_cast<const QLabel*>(widget))
            shown = label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            shown = button->text();
        else if (auto* group = qobject_cast<const QGroupBox*>(widget))
            shown = group->title();
        else if (auto* spin = qobject_cast<const QSpinBox*>(widget))
            shown = spin->text();
        EXPECT_EQ(shown, QString::fromUtf8(c.text)) << c.name;
    }

    // The temporary byte array behind constData() lives to the end of the full expression, so the
    // pointer holds for the whole call to text().
    for (int n = 10; n <= 19; ++n)
        EXPECT_EQ(text(QStringLiteral("Label%1").arg(n).toLatin1().constData()), QString())
            << "history line " << n;
    // The window itself is shown, so a false isVisible() means that the label is hidden. Its text
    // is still kept and can be read, which other tests rely on for the last draws.
    for (const char* hidden : {"Label4", "Label5", "Label6"})
        EXPECT_FALSE(find(hidden)->isVisible()) << hidden;
    // Visible although its text is only a wide space: the second separator is blanked by text, not
    // by hiding the label.
    EXPECT_TRUE(find("Label8")->isVisible());

    EXPECT_FALSE(checked("RadioButton1"));
    EXPECT_TRUE(checked("RadioButton2"));
    EXPECT_TRUE(checked("RadioButton3"));
    for (const char* other : {"RadioButton4", "RadioButton5", "RadioButton6"})
        EXPECT_FALSE(checked(other)) << other;

    // Found through its base class QSpinBox; the table above already checked the exact class.
    auto* spin = find<QSpinBox>("SpinEdit1");
    EXPECT_EQ(spin->minimum(), 3);
    EXPECT_EQ(spin->maximum(), 99);
    EXPECT_EQ(spin->value(), 18);

    // The timer must be idle until START. Its interval is in milliseconds.
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 1);
    EXPECT_EQ(timer()->timerType(), Qt::PreciseTimer);
}

TEST_F(Window, HasTheFortyThreeComponentsOfTheDesign) {
    QStringList names;
    for (int n = 1; n <= 30; ++n)
        names << QStringLiteral("Label%1").arg(n);
    for (int n = 1; n <= 6; ++n)
        names << QStringLiteral("RadioButton%1").arg(n);
    names << QStringLiteral("Button1") << QStringLiteral("Button2") << QStringLiteral("Button3")
          << QStringLiteral("GroupBox1") << QStringLiteral("GroupBox2")
          << QStringLiteral("SpinEdit1") << QStringLiteral("Timer1");
    // 30 labels + 6 radio buttons + 7 others = 43; this guards the list itself before it is used.
    ASSERT_EQ(names.size(), 43);
    // findChildren searches all levels and returns each match, so a missing name gives 0 and a
    // duplicate 2 or more, where findChild would hide the duplicate. QObject is asked for because
    // the timer is not a widget.
    for (const auto& name : names)
        EXPECT_EQ(form->findChildren<QObject*>(name).size(), 1) << name.toStdString();
}

// Every control the design gives a box keeps it, and assistive technology is
// told that box (a radio button's was only its circle and caption).
TEST_F(Window, EveryControlKeepsItsDesignedBox) {
    for (const form::Component& design : form::components()) {
        // A timer has no box, and a label not of designed size takes its size from its text.
        if (design.kind == form::Kind::Timer ||
            (design.kind == form::Kind::Label && design.size != form::Size::Designed))
            continue;
        // find takes a C string, so the name's data must end in a null character.
        QWidget* widget = find(design.name.data());
        const form::Rect& box = design.bounds;
        EXPECT_EQ(widget->geometry(), QRect(box.left, box.top, box.width, box.height))
            << design.name;
        // Accessible rectangles are in screen coordinates while geometry() is relative to the
        // parent, so the widget's origin is mapped to the screen first.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->rect(),
                  QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()))
            << design.name;
    }
}

// A radio button is chosen by a click anywhere in its box, as designed (あり
// took clicks only 44 px in from its left, ２連単式 67). The design has
// neighbours share an edge: ２連単式 ends one pixel into ３連単式, あり one into
// なし; there the button further down, or further right, takes the click.
TEST_F(Window, ARadioButtonIsChosenAnywhereInItsBox) {
    // Grouped by parent box, because geometry() can only be compared between widgets with the same
    // parent.
    const std::vector<std::vector<const char*>> groups = {
        {"RadioButton1", "RadioButton2"},
        {"RadioButton3", "RadioButton4", "RadioButton5", "RadioButton6"},
    };
    for (const auto& group : groups) {
        // Gives the button that should take a click at a point in group box coordinates: of those
        // whose box contains it, the one with the greatest (y, x). RadioButton3 covers x 8 to 80
        // and RadioButton5 starts at 80, so at (80, 24) the pairs (16, 8) and (16, 80) compete and
        // RadioButton5 wins. At (80, 32) all four boxes of the group meet, and RadioButton6 wins
        // with (32, 80).
        const auto owner = [&](QPoint inGroup) {
            QRadioButton* found = nullptr;
            for (const char* name : group) {
                auto* radio = find<QRadioButton>(name);
                const auto later = [](const QWidget* a, const QWidget* b) {
                    return std::pair(a->y(), a->x()) > std::pair(b->y(), b->x());
                };
                if (radio->geometry().contains(inGroup) && (!found || later(radio, found)))
                    found = radio;
            }
            return found;
        };
        for (const char* name : group) {
            auto* radio = find<QRadioButton>(name);
            // Samples the middle row, the middle column and the rightmost column, which reach the
            // shared edges. A 73 × 17 button gives 73 + 2 × 17 = 107 points.
            QList<QPoint> points;
            for (int x = 0; x < radio->width(); ++x)
                points << QPoint(x, radio->height() / 2);
            for (int y = 0; y < radio->height(); ++y)
                points << QPoint(radio->width() / 2, y) << QPoint(radio->width() - 1, y);
            for (const QPoint& point : points) {
                // Never null: the point lies in the box of the button being tested, so at least
                // that one contains it.
                QRadioButton* expected = owner(radio->mapToParent(point));
                // Checking another button unchecks the expected one, since the group allows one
                // choice. Without this, a click that did nothing could pass on a button already
                // chosen.
                for (const char* other : group)
                    if (find<QRadioButton>(other) != expected)
                        find<QRadioButton>(other)->setChecked(true);
                // The click goes where the window sends it: to what is on top there.
                const QPoint inWindow = radio->mapTo(form.get(), point);
                // childAt gives the topmost widget at that point, which need not be the button
                // under test; the click position is then mapped into that widget's own
                // coordinates.
                QWidget* target = form->childAt(inWindow);
                ASSERT_NE(target, nullptr);
                QTest::mouseClick(target, Qt::LeftButton, {},
                                  target->mapFrom(form.get(), inWindow));
                EXPECT_TRUE(expected->isChecked())
                    << name << " at " << point.x() << "," << point.y() << ": "
                    << expected->objectName().toStdString() << " not chosen";
            }
        }
    }
}

// A screen reader walks the window as it reads: line by line from the top,
// left to right on a line, a group box's buttons within it.
TEST_F(Window, AssistiveTechnologyWalksTheWindowInReadingOrder) {
    // Lists the object names of the direct accessible children, in the order the accessibility
    // interface gives them, not the order of creation. Children without an object are left out.
    const auto order = [](QWidget* parent) {
        QStringList names;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(parent);
        for (int i = 0; i < node->childCount(); ++i)
            if (QObject* object = node->child(i)->object())
                names << object->objectName();
        return names;
    };
    // Last, the pick announcer: a notification without a place in the window.
    EXPECT_EQ(order(form.get()).join(u' '),
              QStringLiteral("Label1 Label4 Label7 Label2 Label5 Label8 Label3 Label6 "
                             "Button1 Button2 Button3 GroupBox1 GroupBox2 Label9 SpinEdit1 "
                             "Label30 Label20 Label10 Label25 Label15 Label21 Label11 Label26 "
                             "Label16 Label22 Label12 Label27 Label17 Label23 Label13 Label28 "
                             "Label18 Label24 Label14 Label29 Label19 PickAnnouncer"));
    EXPECT_EQ(order(find("GroupBox1")).join(u' '), QStringLiteral("RadioButton1 RadioButton2"));
    // RadioButton3 and RadioButton5 share the upper line (y = 16), RadioButton4 and RadioButton6
    // the lower (y = 32), hence 3, 5, 4, 6.
    EXPECT_EQ(order(find("GroupBox2")).join(u' '),
              QStringLiteral("RadioButton3 RadioButton5 RadioButton4 RadioButton6"));
}

TEST_F(Window, IsAFixedCentredWindowWithTheDesignedTitleAndFonts) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ヨミスケVer.1.04"));
    EXPECT_EQ(form->size(), QSize(242, 297));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), QSize(242, 297));
    EXPECT_EQ(form->maximumSize(), QSize(242, 297));
    const auto flags = form->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form->windowIcon().isNull());

    // The offscreen screen is 800 × 800 with no window manager, so the outer
    // size is the client size: (800 − 297) / 2 truncates to 251.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
    // Across, (800 − 242) / 2 = 279 with nothing left over.
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(279, 251));

    // The family is the name the font asks for; the substitute is the one the system resolves it
    // to. The second holds only where the IPA fonts are installed and mapped.
    struct FontCase {
        const char* name;
        const char* family;
        const char* substitute;
        int pixelSize;
        bool bold;
    };
    const FontCase fonts[] = {
        {"Label1", "ＭＳ ゴシック", "IPAGothic", 48, true},
        {"Label7", "ＭＳ ゴシック", "IPAGothic", 32, true},
        {"Label10", "ＭＳ Ｐゴシック", "IPAPGothic", 12, false},
        {"Button1", "ＭＳ Ｐゴシック", "IPAPGothic", 12, false},
    };
    for (const auto& c : fonts) {
        const QFont font = find(c.name)->font();
        // QFont::family() returns the requested name even when no such font exists, so QFontInfo
        // is needed to see which font is drawn.
        EXPECT_EQ(font.family(), QString::fromUtf8(c.family)) << c.name;
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.substitute)) << c.name;
        EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.name;
        EXPECT_EQ(font.bold(), c.bold) << c.name;
    }
}

TEST_F(Window, TwoDigitNumbersFitTheSlots) {
    for (const char* name : {"Label1", "Label2", "Label3"}) {
        auto* slot = find<QLabel>(name);
        const QFontMetrics metrics = slot->fontMetrics();
        // The ink of the widest numbers, centred and hanging from the top edge.
        for (const QString& number :
             {QStringLiteral("88"), QStringLiteral("99"), QStringLiteral("00")}) {
            // The rectangle is relative to the start of the baseline, so top() is negative for ink
            // above it and left() is the gap before the first digit's ink.
            const QRect ink = metrics.tightBoundingRect(number);
            // Centring goes by the advance, not the ink: an advance of 48 in a slot 51 wide would
            // start at (51 − 48) / 2 = 1, and the ink's own offset is added to that.
            const int left = (slot->width() - metrics.horizontalAdvance(number)) / 2 + ink.left();
            EXPECT_GE(left, 0) << name;
            EXPECT_LE(left + ink.width(), slot->width()) << name;
            // The baseline lies one ascent below the top edge, so adding the negative ink top
            // gives the distance from the edge to the ink; below 0 the digits would be cut off.
            EXPECT_GE(metrics.ascent() + ink.top(), 0) << name;
            EXPECT_LE(metrics.ascent() + ink.bottom(), slot->height()) << name;
        }
    }
}

TEST_F(Window, TabVisitsTheControlsInTheDesignedOrder) {
    form->activateWindow();
    // Only an active window has a focus widget; without this wait focusWidget() could be null
    // below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    find("Button1")->setFocus();
    // Tab enters an option group at its checked button.
    const char* order[] = {"Button2",   "RadioButton2", "RadioButton3",
                           "SpinEdit1", "Button3",      "Button1"};
    // Each Tab goes to whatever has the focus now, so the steps build on each other. The last one
    // returns to Button1, which shows that the cycle closes.
    for (const char* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), find(next))
            << next << " but " << QApplication::focusWidget()->objectName().toStdString();
    }

    // The arrow keys move within a group and check the button they reach,
    // which then is the group's tab stop.
    find("RadioButton3")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), find("RadioButton4"));
    EXPECT_TRUE(checked("RadioButton4"));
    // Going backwards from the field enters the group at RadioButton4, now the checked one, where
    // the forward walk entered it at RadioButton3.
    find("SpinEdit1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), find("RadioButton4"));
}

TEST_F(Window, StartThenATickShowsTheDraws) {
    click("Button1");
    EXPECT_TRUE(timer()->isActive());
    // Calls the handler directly instead of waiting for the timer, so the labels show the result
    // of one known tick.
    form->Timer1Timer();
    EXPECT_EQ(text("Label1"), QStringLiteral("9"));
    EXPECT_EQ(text("Label2"), QStringLiteral("5"));
    // The default type has two places, so the third slot stays blank, yet the third draw, 7, is
    // still kept in Label6.
    EXPECT_EQ(text("Label3"), QString());
    EXPECT_EQ(text("Label4"), QStringLiteral("9"));
    EXPECT_EQ(text("Label5"), QStringLiteral("5"));
    EXPECT_EQ(text("Label6"), QStringLiteral("7"));
}

TEST_F(Window, SecondStartDoesNotRestartTheTimer) {
    // A long interval makes a restart visible in the time left.
    timer()->setInterval(10'000);
    click("Button1");
    // With 10,000 ms set, 150 ms of waiting leaves at most about 9,850. A restart by the second
    // click would put it back near 10,000, above the limit of 9,900.
    QTest::qWait(150);
    click("Button1");
    // Checked first because remainingTime() is -1 for a stopped timer, which would pass the
    // comparison below.
    EXPECT_TRUE(timer()->isActive());
    EXPECT_LT(timer()->remainingTime(), 9'900);
}

TEST_F(Window, SeparatorsFollowTheTicketTypeOnlyOnceATickRuns) {
    struct Case {
        const char* button;
        const char* separator1;
        const char* separator2;
    };
    // The order matters: starting from an arrow and a wide space, each case changes at least one
    // separator, so a click that wrote them too early would be noticed.
    const Case cases[] = {
        {"RadioButton5", "→", "→"},
        {"RadioButton6", "－", "－"},
        {"RadioButton4", "－", "\u3000"},
        {"RadioButton3", "→", "\u3000"},
    };
    for (const auto& c : cases) {
        const QString before7 = text("Label7"), before8 = text("Label8");
        click(c.button);
        ASSERT_TRUE(checked(c.button)) << c.button;
        EXPECT_EQ(text("Label7"), before7) << c.button;
        EXPECT_EQ(text("Label8"), before8) << c.button;
        // Runs one tick although START was never pressed: the handler itself does not need the
        // timer to be active.
        form->Timer1Timer();
        EXPECT_EQ(text("Label7"), QString::fromUtf8(c.separator1)) << c.button;
        EXPECT_EQ(text("Label8"), QString::fromUtf8(c.separator2)) << c.button;
    }
}

class FailingClockWindow : public testing::WindowTest {
  protected:
    void SetUp() override {
        // Reads the flag at every call, so a test can make the clock recover while the window is
        // open. The return type is spelled out to match the clock's.
        open([this]() -> std::uint32_t {
            if (failing)
                throw std::runtime_error("clock failed");
            return k12_34_56_789;
        });
    }
    // True from the start, so the first tick after START already fails.
    bool failing = true;
};

TEST_F(FailingClockWindow, AnErrorInAHandlerIsReportedAndTheProgramGoesOn) {
    testing::PaintRecorder shown;
    // Records what Label8 really painted, as its text can change without the screen following.
    find("Label8")->installEventFilter(&shown);
    // Three places turn Label8 from a wide space into an arrow, so the failed tick has a visible
    // change to leave behind.
    click("RadioButton5");
    click("Button1");
    // Waits for the real timer, so the exception travels through event delivery to the error
    // reporter, which fills the list.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !errors.isEmpty(); }));
    // Only the first entry is looked at, since the timer goes on and further ticks may fail as
    // well.
    EXPECT_EQ(errors.first(), QStringLiteral("clock failed"));
    // What the tick wrote before the clock failed stays, and shows: the separators.
    EXPECT_EQ(text("Label7"), QStringLiteral("→"));
    EXPECT_EQ(text("Label8"), QStringLiteral("→"));
    // The slots are written from the draws, which need the clock, so they are still as they were
    // at the start.
    EXPECT_EQ(text("Label1"), QString());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return shown.painted.value(find("Label8")) == text("Label8"); }, 500));

    // No second START: a tick can only come if the timer kept running through the errors.
    failing = false;
    ASSERT_TRUE(waitForATick());
    // The first draw at this reading is 9, so the tick now ran past the point where it had failed.
    EXPECT_EQ(text("Label4"), QStringLiteral("9"));
}

} // namespace
} // namespace yomisuke

#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::k12_34_56_789;

class Accessibility : public testing::WindowTest {
  protected:
    void SetUp() override { open(clock.clock()); }

    QAccessibleInterface* accessible(const char* name) const {
        return QAccessible::queryAccessibleInterface(find(name));
    }

    QString readText(const char* name) const {
        auto* text = accessible(name)->textInterface();
        return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
    }

    FakeClock clock{k12_34_56_789};
};

TEST_F(Accessibility, EveryControlHasTheNameAScreenReaderSays) {
    const std::pair<const char*, const char*> names[] = {
        {"Button1", "START"},
        {"Button2", "STOP"},
        {"Button3", "RESET"},
        {"GroupBox1", "ゾロ目"},
        {"RadioButton1", "あり"},
        {"RadioButton2", "なし"},
        {"GroupBox2", "式別"},
        {"RadioButton3", "２連単式"},
        {"RadioButton4", "２連複式"},
        {"RadioButton5", "３連単式"},
        {"RadioButton6", "３連複式"},
        {"SpinEdit1", "最大値(3-99)"},
        {"Label1", "1着"},
        {"Label2", "2着"},
        {"Label3", "3着"},
        {"Label30", "過去10回の出目"},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(accessible(control)->text(QAccessible::Name), QString::fromUtf8(name)) << control;
}

TEST_F(Accessibility, SlotsAndHistoryLinesGiveTheirTextAndCanBeSelected) {
    click("RadioButton5");
    click("Button1");
    form->Timer1Timer();
    click("Button2");
    EXPECT_EQ(readText("Label1"), QStringLiteral("9"));
    EXPECT_EQ(readText("Label3"), QStringLiteral("7"));
    EXPECT_EQ(readText("Label10"), QStringLiteral("3連単 9→5→7"));
    EXPECT_EQ(accessible("Label10")->text(QAccessible::Name), QStringLiteral("3連単 9→5→7"));
    EXPECT_EQ(accessible("Label10")->text(QAccessible::Description),
              QStringLiteral("過去10回の出目 1"));

    auto* line = accessible("Label10")->textInterface();
    line->setSelection(0, 0, 3);
    EXPECT_EQ(find<QLabel>("Label10")->selectedText(), QStringLiteral("3連単"));
}

// An empty history line is named by its row and says it is empty; a pick
// takes its place as the name, and RESET gives the row's name back.
TEST_F(Accessibility, EmptyHistoryLinesSayWhichRowTheyAreAndThatTheyAreEmpty) {
    const auto name = [this](int row) {
        return accessible(QStringLiteral("Label%1").arg(9 + row).toLatin1().constData())
            ->text(QAccessible::Name);
    };
    const auto empty = [](int row) { return QStringLiteral("過去10回の出目 %1（空き）").arg(row); };
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(name(row), empty(row)) << "row " << row;

    click("RadioButton5");
    click("Button1");
    form->Timer1Timer();
    click("Button2");
    EXPECT_EQ(name(1), QStringLiteral("3連単 9→5→7"));
    EXPECT_EQ(name(2), empty(2));

    // Named as a voice should read it: "－" as a pause, not マイナス.
    click("RadioButton6");
    click("Button2");
    EXPECT_EQ(text("Label10"), QStringLiteral("3連複 5－7－9"));
    EXPECT_EQ(name(1), QStringLiteral("3連複 5、7、9"));
    EXPECT_EQ(readText("Label10"), QStringLiteral("3連複 5－7－9")) << "its text as shown";

    click("Button3");
    EXPECT_EQ(name(1), empty(1));
}

class ShowCounter : public QObject {
  public:
    int shows = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// Screen readers speak a notification when it starts showing, wherever the
// focus is; sighted users see nothing of it.
TEST_F(Accessibility, EachStopShowsTheNewestLineToScreenReadersAsANotification) {
    auto* announcer = find("PickAnnouncer");
    ShowCounter counter;
    announcer->installEventFilter(&counter);
    EXPECT_TRUE(accessible("PickAnnouncer")->state().invisible) << "nothing to say yet";

    struct Pick {
        const char* kind;
        const char* line;
        const char* spoken; // a pause where the line shows "－", which a voice may read as マイナス
    };
    const Pick picks[] = {{"RadioButton5", "3連単 9→5→7", "3連単 9→5→7"},
                          {"RadioButton4", "2連複 5－9", "2連複 5、9"}};
    for (const auto& [kind, line, spoken] : picks) {
        click(kind);
        click("Button1");
        form->Timer1Timer();
        const int shows = counter.shows;
        click("Button2");

        EXPECT_EQ(counter.shows, shows + 1) << kind;
        const auto* notification = accessible("PickAnnouncer");
        EXPECT_EQ(notification->role(), QAccessible::Notification);
        EXPECT_EQ(notification->text(QAccessible::Name), QString::fromUtf8(spoken));
        EXPECT_EQ(text("Label10"), QString::fromUtf8(line));
        EXPECT_FALSE(notification->state().invisible);
        EXPECT_FALSE(notification->state().focusable);
        EXPECT_TRUE(announcer->geometry().isEmpty());
        EXPECT_TRUE(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    click("Button3");
    EXPECT_TRUE(accessible("PickAnnouncer")->state().invisible) << "RESET empties the history";
}

} // namespace
} // namespace yomisuke

#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>

#include <algorithm>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::k12_34_56_789;
using testing::kindButton;

class Accessibility : public testing::WindowTest {
  protected:
    void SetUp() override { open(clock.clock()); }

    QAccessibleInterface* accessible(form::Id id) const {
        return QAccessible::queryAccessibleInterface(widget(id));
    }
    QAccessibleInterface* accessible(const char* name) const {
        return QAccessible::queryAccessibleInterface(find(name));
    }

    QString readText(form::Id id) const {
        auto* text = accessible(id)->textInterface();
        return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
    }

    FakeClock clock{k12_34_56_789};
};

// Each control is named by the name the form gives it, else by its caption;
// the history lines, named by their picks, follow.
TEST_F(Accessibility, EveryControlHasTheNameAScreenReaderSays) {
    for (const form::Component& design : form::components()) {
        if (design.kind == form::Kind::Timer || form::isOneOf(design.id, form::kHistoryLines))
            continue;
        const std::string_view name =
            design.accessibleName.empty() ? design.caption : design.accessibleName;
        EXPECT_EQ(accessible(design.id)->text(QAccessible::Name), designText(name)) << design.name;
    }
}

// A label that is a control's caption is told to assistive technology as
// the control's label.
TEST_F(Accessibility, ACaptionLabelsItsControl) {
    int captions = 0;
    for (const form::Component& design : form::components()) {
        if (!design.captionOf)
            continue;
        ++captions;
        const QObject* caption = widget(design.id);
        const auto labels = accessible(*design.captionOf)->relations(QAccessible::Label);
        EXPECT_TRUE(std::ranges::any_of(
            labels,
            [caption](const auto& relation) { return relation.first->object() == caption; }))
            << form::component(*design.captionOf).name << " labelled by " << design.name;
    }
    EXPECT_GT(captions, 0);
}

TEST_F(Accessibility, SlotsAndHistoryLinesGiveTheirTextAndCanBeSelected) {
    click(kindButton(BetKind::ThreeInOrder));
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    const form::LabelId newest = form::kHistoryLines[0];
    EXPECT_EQ(readText(form::kSlots[0]), QStringLiteral("9"));
    EXPECT_EQ(readText(form::kSlots[2]), QStringLiteral("7"));
    EXPECT_EQ(readText(newest), QStringLiteral("3連単 9→5→7"));
    EXPECT_EQ(accessible(newest)->text(QAccessible::Name), QStringLiteral("3連単 9→5→7"));
    EXPECT_EQ(accessible(newest)->text(QAccessible::Description),
              designText(form::component(newest).accessibleDescription));

    auto* line = accessible(newest)->textInterface();
    line->setSelection(0, 0, 3);
    EXPECT_EQ(label(newest)->selectedText(), QStringLiteral("3連単"));
}

// An empty history line is named by its row and says it is empty; a pick
// takes its place as the name, and RESET gives the row's name back.
TEST_F(Accessibility, EmptyHistoryLinesSayWhichRowTheyAreAndThatTheyAreEmpty) {
    const auto line = [](int row) {
        return form::kHistoryLines[static_cast<std::size_t>(row - 1)];
    };
    const auto name = [this, line](int row) {
        return accessible(line(row))->text(QAccessible::Name);
    };
    const auto empty = [line](int row) {
        return designText(form::component(line(row)).accessibleDescription) +
               QStringLiteral("（空き）");
    };
    ASSERT_EQ(empty(10), QStringLiteral("過去10回の出目 10（空き）"));
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(name(row), empty(row)) << "row " << row;

    click(kindButton(BetKind::ThreeInOrder));
    click(form::kStartButton);
    form->Timer1Timer();
    click(form::kStopButton);
    EXPECT_EQ(name(1), QStringLiteral("3連単 9→5→7"));
    EXPECT_EQ(name(2), empty(2));

    // Named as a voice should read it: "－" as a pause, not マイナス.
    click(kindButton(BetKind::ThreeAnyOrder));
    click(form::kStopButton);
    EXPECT_EQ(text(line(1)), QStringLiteral("3連複 5－7－9"));
    EXPECT_EQ(name(1), QStringLiteral("3連複 5、7、9"));
    EXPECT_EQ(readText(line(1)), QStringLiteral("3連複 5－7－9")) << "its text as shown";

    click(form::kResetButton);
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
        BetKind kind;
        const char* line;
        const char* spoken; // a pause where the line shows "－", which a voice may read as マイナス
    };
    const Pick picks[] = {{BetKind::ThreeInOrder, "3連単 9→5→7", "3連単 9→5→7"},
                          {BetKind::TwoAnyOrder, "2連複 5－9", "2連複 5、9"}};
    for (const auto& [kind, line, spoken] : picks) {
        click(kindButton(kind));
        click(form::kStartButton);
        form->Timer1Timer();
        const int shows = counter.shows;
        click(form::kStopButton);

        EXPECT_EQ(counter.shows, shows + 1) << line;
        const auto* notification = accessible("PickAnnouncer");
        EXPECT_EQ(notification->role(), QAccessible::Notification);
        EXPECT_EQ(notification->text(QAccessible::Name), QString::fromUtf8(spoken));
        EXPECT_EQ(text(form::kHistoryLines[0]), QString::fromUtf8(line));
        EXPECT_FALSE(notification->state().invisible);
        EXPECT_FALSE(notification->state().focusable);
        EXPECT_TRUE(announcer->geometry().isEmpty());
        EXPECT_TRUE(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    click(form::kResetButton);
    EXPECT_TRUE(accessible("PickAnnouncer")->state().invisible) << "RESET empties the history";
}

} // namespace
} // namespace yomisuke

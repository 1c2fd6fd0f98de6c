#include "form/form_design.h"
#include "shared/separator_cases.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::k12_34_56_789;

class Window : public testing::WindowTest {
  protected:
    void SetUp() override { open(clock.clock()); }
    FakeClock clock{k12_34_56_789};
};

// The class each kind of component is made as.
const char* classOf(form::Kind kind) {
    switch (kind) {
    case form::Kind::Label:
        return "QLabel";
    case form::Kind::PushButton:
        return "QPushButton";
    case form::Kind::GroupBox:
        return "QGroupBox";
    case form::Kind::RadioButton:
        return "QRadioButton";
    case form::Kind::SpinField:
        return "yomisuke::SpinEdit";
    case form::Kind::Timer:
        return "QTimer";
    }
    return "";
}

// What a control shows: a label's text, a button's or a group box's caption,
// the field's text.
QString shownText(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (auto* spin = qobject_cast<const QSpinBox*>(widget))
        return spin->text();
    return QStringLiteral("<no text>");
}

QRect qRect(const form::Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// Every control as the form's table has it: its class, its parent, its place
// (a label sized to its text only where it starts), its text, and whether it
// shows and is checked.
TEST_F(Window, StartsAsDesigned) {
    for (const form::Component& design : form::components()) {
        if (design.kind == form::Kind::Timer)
            continue;
        SCOPED_TRACE(std::string(design.name));
        const QWidget* shown = widget(design.id);
        ASSERT_NE(shown, nullptr);
        EXPECT_STREQ(shown->metaObject()->className(), classOf(design.kind));
        EXPECT_EQ(shown->parentWidget(), design.parent ? widget(*design.parent) : form.get());
        const QRect box = qRect(design.bounds);
        if (design.kind != form::Kind::Label || design.size == form::Size::Designed) {
            EXPECT_EQ(shown->geometry(), box);
        } else if (design.id == form::kRowNumbers.back()) {
            // "10" is moved left to end where "9" ends (RowNumbersKeepAGapFromTheirLines).
            EXPECT_EQ(shown->y(), box.top());
        } else {
            EXPECT_EQ(shown->pos(), box.topLeft());
        }
        const QString text = design.kind == form::Kind::SpinField
                                 ? QString::number(form::kMaximumRange.value)
                                 : designText(design.caption);
        EXPECT_EQ(shownText(shown), text);
        EXPECT_EQ(shown->isVisible(), design.visible);
        if (design.kind == form::Kind::RadioButton) {
            EXPECT_EQ(qobject_cast<const QRadioButton*>(shown)->isChecked(), design.checked);
        }
    }

    auto* spin = field();
    EXPECT_EQ(spin->minimum(), form::kMaximumRange.minimum);
    EXPECT_EQ(spin->maximum(), form::kMaximumRange.maximum);
    EXPECT_EQ(spin->value(), form::kMaximumRange.value);

    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), form::kTimerIntervalMs);
    EXPECT_EQ(timer()->timerType(), Qt::PreciseTimer);
}

TEST_F(Window, HasEveryComponentOfTheDesignOnce) {
    for (const form::Component& design : form::components())
        EXPECT_EQ(form->findChildren<QObject*>(designText(design.name)).size(), 1) << design.name;
}

// Every control the design gives a box keeps it, and assistive technology is
// told that box (a radio button's was only its circle and caption).
TEST_F(Window, EveryControlKeepsItsDesignedBox) {
    for (const form::Component& design : form::components()) {
        if (design.kind == form::Kind::Timer ||
            (design.kind == form::Kind::Label && design.size != form::Size::Designed))
            continue;
        QWidget* shown = widget(design.id);
        ASSERT_NE(shown, nullptr) << design.name;
        EXPECT_EQ(shown->geometry(), qRect(design.bounds)) << design.name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(shown)->rect(),
                  QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()))
            << design.name;
    }
}

// The option buttons of each group box, in the table's order.
std::vector<form::RadioId> optionsOf(form::Id group) {
    std::vector<form::RadioId> options;
    for (const form::Component& c : form::components())
        if (c.parent == group)
            if (const auto option = form::as<form::Kind::RadioButton>(c.id))
                options.push_back(*option);
    return options;
}

// A radio button is chosen by a click anywhere in its box, as designed (あり
// took clicks only 44 px in from its left, ２連単式 67). The design has
// neighbours share an edge: ２連単式 ends one pixel into ３連単式, あり one into
// なし; there the button further down, or further right, takes the click.
TEST_F(Window, ARadioButtonIsChosenAnywhereInItsBox) {
    for (const form::Component& design : form::components()) {
        if (design.kind != form::Kind::GroupBox)
            continue;
        std::vector<QRadioButton*> group;
        for (const form::RadioId option : optionsOf(design.id))
            group.push_back(radio(option));
        ASSERT_GE(group.size(), 2u) << design.name;
        const auto owner = [&](QPoint inGroup) {
            QRadioButton* found = nullptr;
            for (QRadioButton* radio : group) {
                const auto later = [](const QWidget* a, const QWidget* b) {
                    return std::pair(a->y(), a->x()) > std::pair(b->y(), b->x());
                };
                if (radio->geometry().contains(inGroup) && (!found || later(radio, found)))
                    found = radio;
            }
            return found;
        };
        for (QRadioButton* radio : group) {
            const std::string name = radio->objectName().toStdString();
            QList<QPoint> points;
            for (int x = 0; x < radio->width(); ++x)
                points << QPoint(x, radio->height() / 2);
            for (int y = 0; y < radio->height(); ++y)
                points << QPoint(radio->width() / 2, y) << QPoint(radio->width() - 1, y);
            for (const QPoint& point : points) {
                QRadioButton* expected = owner(radio->mapToParent(point));
                for (QRadioButton* other : group)
                    if (other != expected)
                        other->setChecked(true);
                // The click goes where the window sends it: to what is on top there.
                const QPoint inWindow = radio->mapTo(form.get(), point);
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
// Line by line from the top, left to right on a line: a line is every
// control that begins above the middle of the topmost one left (the stacked
// option buttons share a pixel row). Each window and group box is walked
// that way, the pick announcer, with no place in the window, last.
std::vector<form::Id> inReadingOrder(std::optional<form::Id> parent) {
    std::vector<form::Id> left;
    for (const form::Component& c : form::components())
        if (c.kind != form::Kind::Timer && c.parent == parent)
            left.push_back(c.id);
    std::ranges::stable_sort(left, {}, [](form::Id id) { return form::component(id).bounds.top; });
    std::vector<form::Id> order;
    while (!left.empty()) {
        const form::Rect first = form::component(left.front()).bounds;
        const int middle = first.top + first.height / 2;
        const auto lineEnd = std::ranges::find_if(
            left, [middle](form::Id id) { return form::component(id).bounds.top >= middle; });
        std::vector<form::Id> line(left.begin(), lineEnd);
        std::ranges::stable_sort(line, {},
                                 [](form::Id id) { return form::component(id).bounds.left; });
        order.insert(order.end(), line.begin(), line.end());
        left.erase(left.begin(), lineEnd);
    }
    return order;
}

TEST_F(Window, AssistiveTechnologyWalksTheWindowInReadingOrder) {
    const auto walk = [](QWidget* parent) {
        QStringList names;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(parent);
        for (int i = 0; i < node->childCount(); ++i)
            if (QObject* object = node->child(i)->object())
                names << object->objectName();
        return names.join(u' ');
    };
    const auto names = [](const std::vector<form::Id>& ids) {
        QStringList names;
        for (const form::Id id : ids)
            names << designText(form::component(id).name);
        return names;
    };
    EXPECT_EQ(walk(form.get()),
              (names(inReadingOrder(std::nullopt)) << QStringLiteral("PickAnnouncer")).join(u' '));
    for (const form::Component& group : form::components())
        if (group.kind == form::Kind::GroupBox) {
            EXPECT_EQ(walk(widget(group.id)), names(inReadingOrder(group.id)).join(u' '));
        }
}

TEST_F(Window, IsAFixedCentredWindowWithTheDesignedTitleAndFonts) {
    const QSize client(form::kWindow.clientWidth, form::kWindow.clientHeight);
    EXPECT_EQ(form->windowTitle(), designText(form::kWindow.caption));
    EXPECT_EQ(form->size(), client);
    EXPECT_EQ(form->minimumSize(), client);
    EXPECT_EQ(form->maximumSize(), client);
    const auto flags = form->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form->windowIcon().isNull());

    // The offscreen screen is 800 × 800 with no window manager, so the outer
    // size is the client size, centred by the form's rule.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(form::centredOffset(800, client.width()),
                                                      form::centredOffset(800, client.height())));

    // Each control in its designed font, drawn where the font is missing in
    // the IPA font that stands in for it.
    for (const form::Component& design : form::components()) {
        if (design.kind == form::Kind::Timer)
            continue;
        const QFont font = widget(design.id)->font();
        const char* substitute =
            design.font.family == form::kWindowFont.family ? "IPAPGothic" : "IPAGothic";
        EXPECT_EQ(font.family(), designText(design.font.family)) << design.name;
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(substitute)) << design.name;
        EXPECT_EQ(font.pixelSize(), design.font.pixelHeight) << design.name;
        EXPECT_EQ(font.bold(), design.font.bold) << design.name;
    }
}

TEST_F(Window, TwoDigitNumbersFitTheSlots) {
    for (const form::LabelId id : form::kSlots) {
        auto* slot = label(id);
        const std::string_view name = form::component(id).name;
        const QFontMetrics metrics = slot->fontMetrics();
        // The ink of the widest numbers, centred and hanging from the top edge.
        for (const QString& number :
             {QStringLiteral("88"), QStringLiteral("99"), QStringLiteral("00")}) {
            const QRect ink = metrics.tightBoundingRect(number);
            const int left = (slot->width() - metrics.horizontalAdvance(number)) / 2 + ink.left();
            EXPECT_GE(left, 0) << name;
            EXPECT_LE(left + ink.width(), slot->width()) << name;
            EXPECT_GE(metrics.ascent() + ink.top(), 0) << name;
            EXPECT_LE(metrics.ascent() + ink.bottom(), slot->height()) << name;
        }
    }
}

// The option below another in its group box: same column, the next row down.
std::optional<form::RadioId> optionBelow(form::RadioId option) {
    const form::Component& above = form::component(option);
    std::optional<form::RadioId> below;
    for (const form::RadioId other : optionsOf(*above.parent)) {
        const form::Rect box = form::component(other).bounds;
        if (box.left == above.bounds.left && box.top > above.bounds.top &&
            (!below || box.top < form::component(*below).bounds.top))
            below = other;
    }
    return below;
}

TEST_F(Window, TabVisitsTheControlsInTheDesignedOrder) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Tab goes round the designed order and enters an option group at its
    // checked button, whichever that is.
    const auto goRound = [this](std::string_view checkedOption) {
        std::vector<form::Id> stops;
        for (const form::Id id : form::kTabOrder) {
            const auto option = form::as<form::Kind::RadioButton>(id);
            if (!option || checked(*option))
                stops.push_back(id);
        }
        widget(stops.front())->setFocus();
        for (std::size_t i = 1; i <= stops.size(); ++i) {
            const form::Id next = stops[i % stops.size()];
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), widget(next))
                << form::component(next).name << " but "
                << QApplication::focusWidget()->objectName().toStdString() << ", " << checkedOption
                << " checked";
        }
    };
    goRound("as designed");
    for (const form::Component& design : form::components())
        if (const auto option = form::as<form::Kind::RadioButton>(design.id)) {
            radio(*option)->setChecked(true);
            goRound(design.name);
        }
    for (const form::Component& design : form::components())
        if (const auto option = form::as<form::Kind::RadioButton>(design.id))
            radio(*option)->setChecked(design.checked);

    // The arrow keys move within a group and check the button they reach,
    // which then is the group's tab stop.
    const form::RadioId first = form::kKindButtons.front().button;
    const std::optional<form::RadioId> below = optionBelow(first);
    ASSERT_TRUE(below) << "an option below " << form::component(first).name;
    ASSERT_FALSE(checked(*below));
    radio(first)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), radio(*below));
    EXPECT_TRUE(checked(*below));
    field()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), radio(*below));
}

TEST_F(Window, StartThenATickShowsTheDraws) {
    click(form::kStartButton);
    EXPECT_TRUE(timer()->isActive());
    form->Timer1Timer();
    EXPECT_EQ(text(form::kSlots[0]), QStringLiteral("9"));
    EXPECT_EQ(text(form::kSlots[1]), QStringLiteral("5"));
    EXPECT_EQ(text(form::kSlots[2]), QString());
    EXPECT_EQ(text(form::kLastDraws[0]), QStringLiteral("9"));
    EXPECT_EQ(text(form::kLastDraws[1]), QStringLiteral("5"));
    EXPECT_EQ(text(form::kLastDraws[2]), QStringLiteral("7"));
}

TEST_F(Window, SecondStartDoesNotRestartTheTimer) {
    // A long interval makes a restart visible in the time left.
    timer()->setInterval(10'000);
    click(form::kStartButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return timer()->remainingTime() < 9'850; }));
    click(form::kStartButton);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_LT(timer()->remainingTime(), 9'900);
}

TEST_F(Window, SeparatorsFollowTheTicketTypeOnlyOnceATickRuns) {
    const auto [first, second] = form::kSeparators;
    for (const testing::SeparatorCase& c : testing::kSeparatorCases) {
        const std::string_view name = form::component(c.button).name;
        const QString before1 = text(first), before2 = text(second);
        click(c.button);
        ASSERT_TRUE(checked(c.button)) << name;
        EXPECT_EQ(text(first), before1) << name;
        EXPECT_EQ(text(second), before2) << name;
        form->Timer1Timer();
        EXPECT_EQ(text(first), QString::fromUtf8(c.separator1)) << name;
        EXPECT_EQ(text(second), QString::fromUtf8(c.separator2)) << name;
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
    const auto [first, second] = form::kSeparators;
    label(second)->installEventFilter(&shown);
    click(testing::kindButton(BetKind::ThreeInOrder));
    click(form::kStartButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.first(), QStringLiteral("clock failed"));
    // What the tick wrote before the clock failed stays, and shows: the separators.
    EXPECT_EQ(text(first), QStringLiteral("→"));
    EXPECT_EQ(text(second), QStringLiteral("→"));
    EXPECT_EQ(text(form::kSlots[0]), QString());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shown.painted.value(label(second)) == text(second); }, 500));

    failing = false;
    ASSERT_TRUE(waitForATick());
    EXPECT_EQ(text(form::kLastDraws[0]), QStringLiteral("9"));
}

} // namespace
} // namespace yomisuke

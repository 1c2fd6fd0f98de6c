#include "pick_copy.h"
#include "window_fixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::kindButton;

class Copy : public testing::WindowTest {
  protected:
    void SetUp() override {
        open(clock.clock());
        QGuiApplication::clipboard()->clear();
    }

    void pick(BetKind kind) {
        click(kindButton(kind));
        click(form::kStartButton);
        ASSERT_TRUE(waitForATick());
        click(form::kStopButton);
    }

    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    PickCopy* copier() const {
        for (QObject* child : form->children())
            if (auto* copy = dynamic_cast<PickCopy*>(child))
                return copy;
        return nullptr;
    }

    // The pointer over a label, as a user about to select in it.
    QLabel* hover(form::LabelId id) {
        auto* shown = label(id);
        QTest::mouseMove(shown, shown->rect().center());
        return shown;
    }

    void press(form::ButtonId id, Qt::Key key = Qt::Key_Space) { QTest::keyClick(button(id), key); }

    // Right-clicks a label and chooses the first entry of the menu it offers;
    // gives that entry's text, and whether it could be chosen.
    QString copyFromMenu(form::LabelId id, bool* enabled = nullptr) {
        QString offered;
        QTimer::singleShot(0, [&offered, enabled] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* copy = menu->actions().value(0);
            offered = copy ? copy->text() : QString();
            if (enabled)
                *enabled = copy && copy->isEnabled();
            if (copy && copy->isEnabled())
                copy->trigger();
            menu->close();
        });
        QWidget* shown = label(id);
        const QPoint inside = shown->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, shown->mapToGlobal(inside));
        QApplication::sendEvent(shown, &event);
        return offered;
    }

    // Readings far apart, so each pick draws afresh: 9, 5, 7 then others.
    FakeClock clock{45'296'789, 1'000'000, 2'000'000, 3'000'000};
};

TEST_F(Copy, ControlCCopiesTheNewestPickOrTheSelection) {
    pick(BetKind::ThreeInOrder);
    pick(BetKind::TwoInOrder);
    const QString newest = text(form::kHistoryLines[0]);
    const QString older = text(form::kHistoryLines[1]);
    ASSERT_FALSE(newest.isEmpty());
    ASSERT_NE(newest, older);

    for (const form::Id focus :
         {form::Id(form::kStartButton), form::Id(kindButton(BetKind::TwoInOrder)),
          form::Id(form::kMaximumField)}) {
        QGuiApplication::clipboard()->clear();
        widget(focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard(), newest)
            << "nothing selected, focus on " << form::component(focus).name;
    }
    // Text selected in the spin field is what it copies itself.
    auto* field = this->field();
    field->setFocus();
    field->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("18"));

    // A selection made with the mouse in an older line is what Ctrl+C copies.
    auto* line = hover(form::kHistoryLines[1]);
    line->setSelection(4, 5);
    ASSERT_TRUE(line->hasSelectedText());
    QTest::keyClick(button(form::kStartButton), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), older.mid(4, 5));

    // With a slot selected as well, the slot comes first.
    auto* slot = hover(form::kSlots[0]);
    slot->setSelection(0, 1);
    ASSERT_TRUE(line->hasSelectedText());
    QTest::keyClick(button(form::kStartButton), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), slot->text().left(1));
}

TEST_F(Copy, ControlCWithNoPickCopiesNothingAndBeeps) {
    int beeps = 0;
    copier()->setRefusal([&beeps] { ++beeps; });
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("kept"));
    EXPECT_EQ(beeps, 1);
    pick(BetKind::ThreeInOrder);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(beeps, 1) << "a pick to copy";
}

// Without the pointer: Shift+F10 or the Menu key on a control offers every
// slot and history line, by its place, to copy.
TEST_F(Copy, TheKeyboardReachesEverySlotAndLine) {
    pick(BetKind::TwoInOrder);
    pick(BetKind::ThreeInOrder);
    struct Case {
        form::Id focus;
        int item; // under コピー, separators counted
        QString copied;
    };
    const Case cases[] = {
        {form::kStartButton, 0, text(form::kSlots[0])},
        {kindButton(BetKind::TwoInOrder), 2, text(form::kSlots[2])},
        {form::kResetButton, 5, text(form::kHistoryLines[1])},
    };
    // コピー, then the slots, a separator and the lines, each by its place:
    // 1着, or the line's row number.
    const auto place = [](form::LabelId id) {
        const form::Component& shown = form::component(id);
        return designText(shown.accessibleName.empty() ? shown.caption : shown.accessibleName);
    };
    const QChar space(0x3000);
    const qsizetype items = 1 + form::kSlots.size() + 1 + form::kHistoryLines.size();
    // The keyboard's menu on a control, each item as offered; the one at
    // `item` is chosen.
    const auto openMenu = [this](form::Id on, int item) {
        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            const QList<QAction*> top = menu->actions();
            QMenu* each = top.value(0) ? top.value(0)->menu() : nullptr;
            offered << (top.value(0) ? top.value(0)->text() : QString());
            for (QAction* action : each ? each->actions() : QList<QAction*>())
                offered << (action->isSeparator()  ? QStringLiteral("----")
                            : action->isEnabled() ? action->text()
                                                  : action->text() + QStringLiteral(" (disabled)"));
            if (each && each->actions().value(item))
                each->actions().value(item)->trigger();
            menu->close();
        });
        QWidget* focus = widget(on);
        focus->setFocus();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                focus->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(focus, &event);
        return offered;
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        const std::string_view name = form::component(c.focus).name;
        const QStringList offered = openMenu(c.focus, c.item);
        ASSERT_EQ(offered.size(), items) << name;
        EXPECT_EQ(offered[0], designText(form::kCopyMenuItem));
        EXPECT_EQ(offered[1], place(form::kSlots[0]) + space + text(form::kSlots[0]));
        EXPECT_EQ(offered[4], QStringLiteral("----"));
        EXPECT_EQ(offered[6], place(form::kRowNumbers[1]) + space + text(form::kHistoryLines[1]));
        EXPECT_EQ(offered[7], place(form::kRowNumbers[2]) + QStringLiteral(" (disabled)"));
        EXPECT_EQ(clipboard(), c.copied) << name;
    }

    // While the slots spin, each slot is offered disabled and copies nothing;
    // the lines, which stand still, are offered as before.
    click(form::kStartButton);
    form->Timer1Timer();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    const QStringList spinning = openMenu(form::kStopButton, 0);
    ASSERT_EQ(spinning.size(), items);
    for (std::size_t i = 0; i < form::kSlots.size(); ++i)
        EXPECT_TRUE(spinning[static_cast<qsizetype>(i) + 1].endsWith(QStringLiteral(" (disabled)")))
            << spinning[static_cast<qsizetype>(i) + 1].toStdString();
    EXPECT_EQ(spinning[5], place(form::kRowNumbers[0]) + space + text(form::kHistoryLines[0]));
    EXPECT_EQ(clipboard(), QStringLiteral("kept")) << "a spinning slot copies nothing";
}

TEST_F(Copy, ARightClickOnASlotOrALineOffersCopy) {
    pick(BetKind::ThreeAnyOrder);
    for (const form::LabelId id : {form::kSlots[0], form::kSlots[2], form::kHistoryLines[0]}) {
        const std::string_view name = form::component(id).name;
        const QString copied = text(id);
        QGuiApplication::clipboard()->clear();
        EXPECT_EQ(copyFromMenu(id), designText(form::kCopyMenuItem)) << name;
        EXPECT_EQ(clipboard(), copied) << name;
    }
    bool enabled = true;
    EXPECT_EQ(copyFromMenu(form::kHistoryLines.back(), &enabled), designText(form::kCopyMenuItem));
    EXPECT_FALSE(enabled) << "an empty line offers Copy, disabled";

    // A spinning slot shows a number only passing by: no Copy; the lines,
    // which stand still, still offer theirs.
    click(form::kStartButton);
    form->Timer1Timer();
    ASSERT_FALSE(text(form::kSlots[0]).isEmpty());
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    enabled = true;
    EXPECT_EQ(copyFromMenu(form::kSlots[0], &enabled), designText(form::kCopyMenuItem));
    EXPECT_FALSE(enabled) << "a spinning slot offers Copy, disabled";
    EXPECT_EQ(clipboard(), QStringLiteral("kept"));
    EXPECT_EQ(copyFromMenu(form::kHistoryLines[0], &enabled), designText(form::kCopyMenuItem));
    EXPECT_TRUE(enabled) << "a line while the slots spin";
}

// A selectable label lays out a text document on every change of its text, so
// labels are selectable only under the pointer or while they hold a selection,
// and a slot never while it spins.
TEST_F(Copy, LabelsAreSelectableUnderThePointerAndSlotsOnlyWhileStill) {
    pick(BetKind::ThreeInOrder);
    auto* slot = label(form::kSlots[1]);
    auto* line = label(form::kHistoryLines[0]);
    EXPECT_EQ(slot->textInteractionFlags(), Qt::NoTextInteraction) << "away from the pointer";
    EXPECT_EQ(line->textInteractionFlags(), Qt::NoTextInteraction) << "away from the pointer";

    hover(form::kHistoryLines[0]);
    EXPECT_EQ(line->textInteractionFlags(), Qt::TextSelectableByMouse);
    line->setSelection(0, 3);
    hover(form::kSlots[1]);
    EXPECT_EQ(line->selectedText(), QStringLiteral("3連単")) << "a selection outlives the hover";
    ASSERT_EQ(slot->textInteractionFlags(), Qt::TextSelectableByMouse);

    // START and STOP from the keyboard, the pointer resting on the slot.
    button(form::kStartButton)->setFocus();
    press(form::kStartButton);
    EXPECT_EQ(slot->textInteractionFlags(), Qt::NoTextInteraction) << "spinning";
    press(form::kStartButton, Qt::Key_Tab);
    press(form::kStopButton);
    ASSERT_FALSE(timer()->isActive());
    slot->setSelection(0, 1);
    EXPECT_TRUE(slot->hasSelectedText()) << "selectable again once stopped";
}

// A new text clears a selection, and with it the reason to stay selectable.
TEST_F(Copy, ALineLeftWithASelectionIsPlainAgainOnceItsTextChanges) {
    pick(BetKind::ThreeInOrder);
    auto* line = hover(form::kHistoryLines[0]);
    line->setSelection(0, 3);
    // The pointer leaves the line; its selection keeps it selectable.
    hover(form::kHistoryLines.back());
    ASSERT_EQ(line->textInteractionFlags(), Qt::TextSelectableByMouse);

    button(form::kResetButton)->setFocus();
    press(form::kResetButton); // RESET empties it
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_EQ(line->textInteractionFlags(), Qt::NoTextInteraction) << "after RESET";

    pick(BetKind::ThreeInOrder);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setSelection(0, 3);
    pick(BetKind::TwoInOrder); // STOP writes the next pick there
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_EQ(line->textInteractionFlags(), Qt::NoTextInteraction) << "after STOP";
}

// The pointer crossing every control in turn, as a hand's does: every kind of
// widget under it gets its Enter and Leave, and only a label under the
// pointer or holding a selection is selectable.
TEST_F(Copy, ThePointerCrossesEveryWidget) {
    pick(BetKind::ThreeAnyOrder);
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form.get());
    for (QWidget* under : widgets) {
        if (!under->isVisible())
            continue;
        QTest::mouseMove(under, under->rect().center());
        for (const form::LabelId id :
             {form::kSlots[0], form::kSlots[2], form::kHistoryLines[0], form::kHistoryLines[4]}) {
            const std::string_view name = form::component(id).name;
            const auto* label = this->label(id);
            const bool selectable = label == under;
            EXPECT_EQ(label->textInteractionFlags() == Qt::TextSelectableByMouse, selectable)
                << name << " with the pointer over " << under->objectName().toStdString() << " ("
                << under->metaObject()->className() << ')';
        }
    }
}

} // namespace
} // namespace yomisuke

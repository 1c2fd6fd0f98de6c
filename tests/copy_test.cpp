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

class Copy : public testing::WindowTest {
  protected:
    void SetUp() override {
        open(clock.clock());
        QGuiApplication::clipboard()->clear();
    }

    void pick(const char* kind) {
        click(kind);
        click("Button1");
        ASSERT_TRUE(waitForATick());
        click("Button2");
    }

    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    PickCopy* copier() const {
        for (QObject* child : form->children())
            if (auto* copy = dynamic_cast<PickCopy*>(child))
                return copy;
        return nullptr;
    }

    // The pointer over a label, as a user about to select in it.
    QLabel* hover(const char* name) {
        auto* label = find<QLabel>(name);
        QTest::mouseMove(label, label->rect().center());
        return label;
    }

    void press(const char* button, Qt::Key key = Qt::Key_Space) {
        QTest::keyClick(find(button), key);
    }

    // Right-clicks a label and chooses the first entry of the menu it offers;
    // gives that entry's text, and whether it could be chosen.
    QString copyFromMenu(const char* name, bool* enabled = nullptr) {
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
        QWidget* label = find(name);
        const QPoint inside = label->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, label->mapToGlobal(inside));
        QApplication::sendEvent(label, &event);
        return offered;
    }

    // Readings far apart, so each pick draws afresh: 9, 5, 7 then others.
    FakeClock clock{45'296'789, 1'000'000, 2'000'000, 3'000'000};
};

TEST_F(Copy, ControlCCopiesTheNewestPickOrTheSelection) {
    pick("RadioButton5");
    pick("RadioButton3");
    const QString newest = text("Label10");
    const QString older = text("Label11");
    ASSERT_FALSE(newest.isEmpty());
    ASSERT_NE(newest, older);

    for (const char* focus : {"Button1", "RadioButton3", "SpinEdit1"}) {
        QGuiApplication::clipboard()->clear();
        find(focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard(), newest) << "nothing selected, focus on " << focus;
    }
    // Text selected in the spin field is what it copies itself.
    auto* field = find<QAbstractSpinBox>("SpinEdit1");
    field->setFocus();
    field->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("18"));

    // A selection made with the mouse in an older line is what Ctrl+C copies.
    auto* line = hover("Label11");
    line->setSelection(4, 5);
    ASSERT_TRUE(line->hasSelectedText());
    QTest::keyClick(find("Button1"), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), older.mid(4, 5));

    // With a slot selected as well, the slot comes first.
    auto* slot = hover("Label1");
    slot->setSelection(0, 1);
    ASSERT_TRUE(line->hasSelectedText());
    QTest::keyClick(find("Button1"), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), slot->text().left(1));
}

TEST_F(Copy, ControlCWithNoPickCopiesNothingAndBeeps) {
    int beeps = 0;
    copier()->setRefusal([&beeps] { ++beeps; });
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("kept"));
    EXPECT_EQ(beeps, 1);
    pick("RadioButton5");
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(beeps, 1) << "a pick to copy";
}

// Without the pointer: Shift+F10 or the Menu key on a control offers every
// slot and history line, by its place, to copy.
TEST_F(Copy, TheKeyboardReachesEverySlotAndLine) {
    pick("RadioButton3");
    pick("RadioButton5");
    struct Case {
        const char* focus;
        int item; // under コピー, separators counted
        QString copied;
    };
    const Case cases[] = {
        {"Button1", 0, text("Label1")},
        {"RadioButton3", 2, text("Label3")},
        {"Button3", 5, text("Label11")},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            const QList<QAction*> top = menu->actions();
            QMenu* each = top.value(0) ? top.value(0)->menu() : nullptr;
            offered << (top.value(0) ? top.value(0)->text() : QString());
            for (QAction* item : each ? each->actions() : QList<QAction*>())
                offered << (item->isSeparator()  ? QStringLiteral("----")
                            : item->isEnabled() ? item->text()
                                                : item->text() + QStringLiteral(" (disabled)"));
            if (each && each->actions().value(c.item))
                each->actions().value(c.item)->trigger();
            menu->close();
        });
        QWidget* focus = find(c.focus);
        focus->setFocus();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                focus->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(focus, &event);
        ASSERT_EQ(offered.size(), 15) << c.focus;
        EXPECT_EQ(offered[0], QStringLiteral("コピー(&C)"));
        EXPECT_EQ(offered[1], QStringLiteral("1着　") + text("Label1"));
        EXPECT_EQ(offered[4], QStringLiteral("----"));
        EXPECT_EQ(offered[6], QStringLiteral("2　") + text("Label11"));
        EXPECT_EQ(offered[7], QStringLiteral("3 (disabled)"));
        EXPECT_EQ(clipboard(), c.copied) << c.focus;
    }
}

TEST_F(Copy, ARightClickOnASlotOrALineOffersCopy) {
    pick("RadioButton6");
    struct Case {
        const char* label;
        QString copied;
    };
    const Case cases[] = {
        {"Label1", text("Label1")},
        {"Label3", text("Label3")},
        {"Label10", text("Label10")},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->clear();
        EXPECT_EQ(copyFromMenu(c.label), QStringLiteral("コピー(&C)")) << c.label;
        EXPECT_EQ(clipboard(), c.copied) << c.label;
    }
    bool enabled = true;
    EXPECT_EQ(copyFromMenu("Label19", &enabled), QStringLiteral("コピー(&C)"));
    EXPECT_FALSE(enabled) << "an empty line offers Copy, disabled";

    // A spinning slot shows a number only passing by: no Copy; the lines,
    // which stand still, still offer theirs.
    click("Button1");
    form->Timer1Timer();
    ASSERT_FALSE(text("Label1").isEmpty());
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    enabled = true;
    EXPECT_EQ(copyFromMenu("Label1", &enabled), QStringLiteral("コピー(&C)"));
    EXPECT_FALSE(enabled) << "a spinning slot offers Copy, disabled";
    EXPECT_EQ(clipboard(), QStringLiteral("kept"));
    EXPECT_EQ(copyFromMenu("Label10", &enabled), QStringLiteral("コピー(&C)"));
    EXPECT_TRUE(enabled) << "a line while the slots spin";
}

// A selectable label lays out a text document on every change of its text, so
// labels are selectable only under the pointer or while they hold a selection,
// and a slot never while it spins.
TEST_F(Copy, LabelsAreSelectableUnderThePointerAndSlotsOnlyWhileStill) {
    pick("RadioButton5");
    auto* slot = find<QLabel>("Label2");
    auto* line = find<QLabel>("Label10");
    EXPECT_EQ(slot->textInteractionFlags(), Qt::NoTextInteraction) << "away from the pointer";
    EXPECT_EQ(line->textInteractionFlags(), Qt::NoTextInteraction) << "away from the pointer";

    hover("Label10");
    EXPECT_EQ(line->textInteractionFlags(), Qt::TextSelectableByMouse);
    line->setSelection(0, 3);
    hover("Label2");
    EXPECT_EQ(line->selectedText(), QStringLiteral("3連単")) << "a selection outlives the hover";
    ASSERT_EQ(slot->textInteractionFlags(), Qt::TextSelectableByMouse);

    // START and STOP from the keyboard, the pointer resting on the slot.
    find("Button1")->setFocus();
    press("Button1");
    EXPECT_EQ(slot->textInteractionFlags(), Qt::NoTextInteraction) << "spinning";
    press("Button1", Qt::Key_Tab);
    press("Button2");
    ASSERT_FALSE(timer()->isActive());
    slot->setSelection(0, 1);
    EXPECT_TRUE(slot->hasSelectedText()) << "selectable again once stopped";
}

// A new text clears a selection, and with it the reason to stay selectable.
TEST_F(Copy, ALineLeftWithASelectionIsPlainAgainOnceItsTextChanges) {
    pick("RadioButton5");
    auto* line = hover("Label10");
    line->setSelection(0, 3);
    hover("Label19"); // the pointer leaves the line; its selection keeps it selectable
    ASSERT_EQ(line->textInteractionFlags(), Qt::TextSelectableByMouse);

    find("Button3")->setFocus();
    press("Button3"); // RESET empties it
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_EQ(line->textInteractionFlags(), Qt::NoTextInteraction) << "after RESET";

    pick("RadioButton5");
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setSelection(0, 3);
    pick("RadioButton3"); // STOP writes the next pick there
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_EQ(line->textInteractionFlags(), Qt::NoTextInteraction) << "after STOP";
}

// The pointer crossing every control in turn, as a hand's does: every kind of
// widget under it gets its Enter and Leave, and only a label under the
// pointer or holding a selection is selectable.
TEST_F(Copy, ThePointerCrossesEveryWidget) {
    pick("RadioButton6");
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form.get());
    for (QWidget* under : widgets) {
        if (!under->isVisible())
            continue;
        QTest::mouseMove(under, under->rect().center());
        for (const char* name : {"Label1", "Label3", "Label10", "Label14"}) {
            const auto* label = find<QLabel>(name);
            const bool selectable = label == under;
            EXPECT_EQ(label->textInteractionFlags() == Qt::TextSelectableByMouse, selectable)
                << name << " with the pointer over " << under->objectName().toStdString() << " ("
                << under->metaObject()->className() << ')';
        }
    }
}

} // namespace
} // namespace yomisuke

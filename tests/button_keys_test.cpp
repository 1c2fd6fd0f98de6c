#include "window_fixture.h"

#include <QPushButton>
#include <QSignalSpy>

namespace yomisuke {
namespace {

class ButtonKeys : public testing::WindowTest {
  protected:
    void SetUp() override {
        open(systemTimeOfDayMs);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QPushButton* focused(form::ButtonId id) {
        auto* shown = button(id);
        shown->setFocus();
        EXPECT_TRUE(shown->hasFocus()) << form::component(id).name;
        return shown;
    }
};

// Return and Enter do what Space does on a focused button: hold it down while
// the key is held and click it on release. No button becomes a default button.
TEST_F(ButtonKeys, ReturnAndEnterPressTheFocusedButtonAsSpaceDoes) {
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    // START, STOP, RESET in turn, so each click runs its handler on a sensible state.
    for (const auto& k : keys) {
        for (const form::ButtonId id :
             {form::kStartButton, form::kStopButton, form::kResetButton}) {
            const std::string_view name = form::component(id).name;
            QPushButton* button = focused(id);
            QSignalSpy clicks(button, &QAbstractButton::clicked);
            QTest::keyPress(button, k.key, k.modifiers);
            EXPECT_TRUE(button->isDown()) << k.name << " on " << name;
            EXPECT_EQ(clicks.count(), 0) << k.name << " on " << name;
            QTest::keyRelease(button, k.key, k.modifiers);
            EXPECT_FALSE(button->isDown()) << k.name << " on " << name;
            EXPECT_EQ(clicks.count(), 1) << k.name << " on " << name;
            EXPECT_FALSE(button->isDefault()) << name;
            EXPECT_FALSE(button->autoDefault()) << name;
        }
    }
}

// The keys reach the handlers: START spins, STOP lists the pick, RESET clears it.
TEST_F(ButtonKeys, ReturnRunsTheHandlers) {
    QTest::keyClick(focused(form::kStartButton), Qt::Key_Return);
    EXPECT_TRUE(timer()->isActive());
    ASSERT_TRUE(waitForATick());
    QTest::keyClick(focused(form::kStopButton), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_FALSE(text(form::kHistoryLines[0]).isEmpty());
    QTest::keyClick(focused(form::kResetButton), Qt::Key_Return);
    EXPECT_TRUE(text(form::kHistoryLines[0]).isEmpty());
}

} // namespace
} // namespace yomisuke

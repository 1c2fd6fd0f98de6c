#include "shared/maximum_field_cases.h"
#include "spin_edit.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyleOptionSpinBox>

#include <functional>

#include <limits>
#include <optional>
#include <vector>

namespace yomisuke {
namespace {

// Input to the maximum, through the real field. Whatever arrives, the value the
// handlers read stays within 3 … 99, also while the field has the focus; once
// the focus leaves, the field shows that value: an integer outside the range
// becomes the nearer limit, a text that holds no integer becomes 3. A pick
// stays within 1 … that value.
class SpinField : public testing::WindowTest {
  protected:
    void SetUp() override {
        open(systemTimeOfDayMs);
        spin = field();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        spin->setFocus();
    }

    void expectReadableMaximum(const std::string& context) const {
        EXPECT_GE(spin->value(), form::kMaximumRange.minimum) << context;
        EXPECT_LE(spin->value(), form::kMaximumRange.maximum) << context;
    }

    // Types into the emptied field, key by key.
    void type(const QString& text) {
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Backspace);
        for (const QChar c : text) {
            QTest::keyClick(spin, c.toLatin1() ? c.toLatin1() : 'x');
            expectReadableMaximum("typing " + text.toStdString());
        }
    }

    void typeUnicode(const QString& text) {
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Backspace);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(spin, &press);
            expectReadableMaximum("typing " + text.toStdString());
        }
    }

    // Commits text as an input method does, into the emptied field.
    void commit(const QString& text) {
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Backspace);
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(spin, &event);
        expectReadableMaximum("committing " + text.toStdString());
    }

    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
        expectReadableMaximum("pasting " + text.left(20).toStdString());
    }

    void clickArrow(QStyle::SubControl arrow, Qt::KeyboardModifiers modifiers = {}) {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        const QRect rect = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin);
        QTest::mouseClick(spin, Qt::LeftButton, modifiers, rect.center());
        expectReadableMaximum("arrow");
    }

    QSpinBox* spin = nullptr;
};

// The cases both windows' tests run; a few hold on one toolkit only.
TEST_F(SpinField, ReadsAndCorrectsWhateverArrives) {
    using testing::How;
    for (const testing::MaximumFieldCase& c : testing::maximumFieldCases()) {
        if (c.where == testing::Where::Windows)
            continue;
        const QString arriving = QString::fromStdU16String(c.text);
        spin->setValue(18);
        spin->setFocus();
        switch (c.how) {
        case How::Type:
            type(arriving);
            break;
        case How::TypeUnicode:
            typeUnicode(arriving);
            break;
        case How::Commit:
            commit(arriving);
            break;
        case How::Paste:
            paste(arriving);
            break;
        case How::UpKeys:
        case How::DownKeys:
            type(arriving);
            for (int i = 0; i < 5; ++i) {
                QTest::keyClick(spin, c.how == How::UpKeys ? Qt::Key_Up : Qt::Key_Down);
                expectReadableMaximum(c.name);
            }
            break;
        case How::UpArrow:
        case How::DownArrow:
            type(arriving);
            for (int i = 0; i < 3; ++i)
                clickArrow(c.how == How::UpArrow ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
            break;
        }
        ASSERT_TRUE(spin->hasFocus()) << c.name;
        if (c.shown) {
            EXPECT_EQ(spin->text(), QString::fromUtf8(c.shown)) << c.name;
        }
        EXPECT_EQ(spin->value(), c.expected) << c.name << ", while focused";

        // START takes the focus; the field then shows what the handlers read.
        click(form::kStartButton);
        ASSERT_FALSE(spin->hasFocus()) << c.name;
        EXPECT_EQ(spin->text(), QString::number(c.expected)) << c.name;
        EXPECT_EQ(spin->value(), c.expected) << c.name;

        ASSERT_TRUE(waitForATick()) << c.name;
        click(form::kStopButton);
        for (const form::LabelId slot : {form::kSlots[0], form::kSlots[1]}) {
            const int number = text(slot).toInt();
            EXPECT_GE(number, 1) << c.name << ' ' << form::component(slot).name;
            EXPECT_LE(number, c.expected) << c.name << ' ' << form::component(slot).name;
        }
    }
}

// Keys one after another from 50: only Up and Down step, by one, Ctrl or
// not; PageUp and PageDown do nothing, and a letter typed with Alt or the
// logo key held is refused as any letter is.
TEST_F(SpinField, StepsByOneWithUpAndDownOnly) {
    struct Step {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    };
    const Step steps[] = {
        {"PageUp", Qt::Key_PageUp, Qt::NoModifier, "50"},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, "51"},
        {"PageDown", Qt::Key_PageDown, Qt::NoModifier, "51"},
        {"Down", Qt::Key_Down, Qt::NoModifier, "50"},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, "49"},
        {"Up", Qt::Key_Up, Qt::NoModifier, "50"},
        {"Alt+A", Qt::Key_A, Qt::AltModifier, "50"},
        {"Logo+B", Qt::Key_B, Qt::MetaModifier, "50"},
        {"Ctrl+A selects, types nothing", Qt::Key_A, Qt::ControlModifier, "50"},
        {"Ctrl+B types nothing", Qt::Key_B, Qt::ControlModifier, "50"},
        {"Ctrl+Backspace deletes the word", Qt::Key_Backspace, Qt::ControlModifier, ""},
    };
    spin->setValue(50);
    spin->setFocus();
    for (const auto& step : steps) {
        QTest::keyClick(spin, step.key, step.modifiers);
        EXPECT_EQ(spin->text(), QString::fromUtf8(step.shown)) << step.name;
    }
}

// A click on an arrow steps by one too, Ctrl held or not.
TEST_F(SpinField, ArrowsStepByOneWithCtrlHeld) {
    spin->setValue(50);
    clickArrow(QStyle::SC_SpinBoxUp, Qt::ControlModifier);
    EXPECT_EQ(spin->value(), 51);
    clickArrow(QStyle::SC_SpinBoxDown, Qt::ControlModifier);
    EXPECT_EQ(spin->value(), 50);
}

// An input method composes over a selection, which the field gives up as
// composing begins: what the composing brings replaces it; if it brings
// nothing, refused or cancelled, the field is as it was. Until then the
// maximum is what the field held: a STOP meanwhile picks from 1 … 42, not
// from 1 … 3, as the emptied field alone would read.
TEST_F(SpinField, ACompositionThatBringsNothingLeavesTheFieldAsItWas) {
    struct Case {
        const char* name;
        QString composed;
        QString committed;
        const char* shown;
        int expected;
    };
    const Case cases[] = {
        {"kana refused", QStringLiteral("あ"), QStringLiteral("あｂ"), "42", 42},
        {"cancelled", QStringLiteral("ｋ"), QString(), "42", 42},
        {"full-width digits taken", QStringLiteral("９"), QStringLiteral("９"), "9", 9},
    };
    for (const auto& c : cases) {
        spin->setValue(42);
        spin->setFocus();
        spin->selectAll();
        QInputMethodEvent composing(c.composed, {});
        QApplication::sendEvent(spin, &composing);
        ASSERT_TRUE(spin->findChild<QLineEdit*>()->text().isEmpty())
            << c.name << ": the selection given up";
        EXPECT_EQ(spin->value(), 42) << c.name << ", while composing";
        QInputMethodEvent done;
        done.setCommitString(c.committed);
        QApplication::sendEvent(spin, &done);
        EXPECT_EQ(spin->text(), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_EQ(spin->value(), c.expected) << c.name;
        click(form::kStartButton);
        EXPECT_EQ(spin->text(), QString::number(c.expected)) << c.name << ", once the focus left";
        click(form::kStopButton);
    }
}

// The focus moving on while a composition is open: Qt has asked the input
// method to commit first, so what is still composing was never committed.
TEST_F(SpinField, ACompositionLeftOpenAsTheFocusMovesOnIsCancelled) {
    spin->setValue(42);
    spin->selectAll();
    QInputMethodEvent composing(QStringLiteral("９９"), {});
    QApplication::sendEvent(spin, &composing);
    button(form::kStartButton)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(spin->text(), QStringLiteral("42"));
    EXPECT_EQ(spin->value(), 42);

    // A late commit is typed as any other.
    spin->setFocus();
    spin->selectAll();
    QInputMethodEvent done;
    done.setCommitString(QStringLiteral("９９"));
    QApplication::sendEvent(spin, &done);
    EXPECT_EQ(spin->value(), 99);
}

// What else can end a composition, or end part of it: text committed as
// composing goes on stands, and a step or a key the input method let
// through starts from the field as typed, not from the emptied one.
TEST_F(SpinField, ACompositionEndsInWhatWasTyped) {
    struct Case {
        const char* name;
        std::function<void(QSpinBox*)> then;
        const char* shown;
        int expected;
    };
    const auto send = [](QSpinBox* field, const QString& composing, const QString& committed) {
        QInputMethodEvent event(composing, {});
        event.setCommitString(committed);
        QApplication::sendEvent(field, &event);
    };
    const Case cases[] = {
        {"５ committed as ６ is composed, then cancelled",
         [send](QSpinBox* field) {
             send(field, QStringLiteral("６"), QStringLiteral("５"));
             EXPECT_EQ(field->value(), 5) << "once ５ is committed";
             send(field, QString(), QString());
         },
         "5", 5},
        {"Up", [](QSpinBox* field) { QTest::keyClick(field, Qt::Key_Up); }, "43", 43},
        {"a digit the input method let through",
         [](QSpinBox* field) { QTest::keyClick(field, Qt::Key_7); }, "7", 7},
    };
    for (const auto& c : cases) {
        spin->setValue(42);
        spin->setFocus();
        spin->selectAll();
        send(spin, QStringLiteral("９"), QString());
        c.then(spin);
        EXPECT_EQ(spin->text(), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_EQ(spin->value(), c.expected) << c.name;
    }
}

// The wheel turns the value only in the field that has the focus, by one a
// notch, Ctrl or not; turned over it on the way elsewhere, it changes nothing.
// (That a real wheel does not take the focus on its way needs the window
// system's own events: the end-to-end run turns one over the field.)
TEST_F(SpinField, TheWheelStepsOnlyWhileTheFieldHasTheFocus) {
    struct Case {
        const char* name;
        bool focused;
        Qt::KeyboardModifiers modifiers;
        int notches;
        int expected;
    };
    const Case cases[] = {
        {"focused, up", true, Qt::NoModifier, 1, 19},
        {"focused, down twice", true, Qt::NoModifier, -2, 16},
        {"focused, Ctrl", true, Qt::ControlModifier, 1, 19},
        {"elsewhere, up", false, Qt::NoModifier, 1, 18},
        {"elsewhere, down", false, Qt::NoModifier, -1, 18},
    };
    for (const auto& c : cases) {
        spin->setValue(18);
        (c.focused ? static_cast<QWidget*>(spin) : button(form::kStartButton))->setFocus();
        const QPointF inside = QRectF(spin->rect()).center();
        QWheelEvent wheel(inside, spin->mapToGlobal(inside), {}, {0, 120 * c.notches}, Qt::NoButton,
                          c.modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &wheel);
        EXPECT_EQ(spin->value(), c.expected) << c.name;
    }
}

// Holding the up arrow steps at once, again after 400 ms, then every 100 ms,
// by the style's timers; it never wraps. Only lower bounds: a busy machine
// delivers timers late, never early (but for the 5 % a coarse timer may fire
// ahead, and the milliseconds counted whole), and a missing repeat never comes.
TEST_F(SpinField, HeldArrowsRepeatAfter400MsThenEvery100Ms) {
    const QStyle* style = spin->style();
    EXPECT_EQ(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, spin), 400);
    EXPECT_EQ(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, spin), 100);
    EXPECT_FALSE(spin->wrapping());

    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QPoint upArrow =
        style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin).center();

    spin->setValue(50);
    QElapsedTimer held;
    std::vector<qint64> steps; // ms after the press
    const auto stepping =
        QObject::connect(spin, &QSpinBox::valueChanged, [&] { steps.push_back(held.elapsed()); });
    held.start();
    QTest::mousePress(spin, Qt::LeftButton, {}, upArrow);
    EXPECT_EQ(steps.size(), 1u) << "the press steps at once";
    const bool repeated = QTest::qWaitFor([&steps] { return steps.size() >= 5; }, 10'000);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, upArrow);
    QObject::disconnect(stepping);
    ASSERT_TRUE(repeated) << steps.size() << " steps while held";
    EXPECT_EQ(spin->value(), 50 + static_cast<int>(steps.size()));
    // From before the press; 379 ms was seen for the first repeat.
    for (std::size_t k = 1; k < steps.size(); ++k)
        EXPECT_GE(steps[k], 370 + 90 * static_cast<qint64>(k - 1)) << "repeat " << k;
}

} // namespace
} // namespace yomisuke

#include "window_fixture.h"

#include <QClipboard>
#include <QSpinBox>
#include <QStyleOptionSpinBox>

namespace yomisuke {
namespace {

// Hostile input to the maximum, through the real field. Whatever arrives, the
// value the handlers read stays within 3 … 99, the field shows such a value once
// it loses the focus, and a pick stays within 1 … that value.
class SpinField : public testing::WindowTest {
  protected:
    void SetUp() override {
        open(systemTimeOfDayMs);
        spin = find<QSpinBox>("SpinEdit1");
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        spin->setFocus();
    }

    void expectReadableMaximum(const std::string& context) const {
        EXPECT_GE(spin->value(), 3) << context;
        EXPECT_LE(spin->value(), 99) << context;
    }

    void type(const QString& text) {
        spin->selectAll();
        for (const QChar c : text) {
            QTest::keyClick(spin, c.toLatin1() ? c.toLatin1() : 'x');
            expectReadableMaximum("typing " + text.toStdString());
        }
    }

    void typeUnicode(const QString& text) {
        spin->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(spin, &press);
            expectReadableMaximum("typing " + text.toStdString());
        }
    }

    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
        expectReadableMaximum("pasting " + text.left(20).toStdString());
    }

    void clickArrow(QStyle::SubControl arrow) {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        const QRect rect = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin);
        QTest::mouseClick(spin, Qt::LeftButton, {}, rect.center());
        expectReadableMaximum("arrow");
    }

    QSpinBox* spin = nullptr;
};

TEST_F(SpinField, HostileInputNeverReachesTheHandlers) {
    enum class How { Type, TypeUnicode, Paste, UpKeys, DownKeys, UpArrow, DownArrow };
    struct Case {
        const char* name;
        How how;
        QString text;
        int expected; // the value once the focus has left; 0: any in range
    };
    const QString control = QStringLiteral("1\t2\n\x01\x7f") + QChar(0) + QStringLiteral("5");
    const Case cases[] = {
        {"empty", How::Type, QString(), 18},
        {"spaces", How::Type, QStringLiteral("   "), 18},
        {"hexadecimal", How::Type, QStringLiteral("$1F"), 18},
        {"negative: the sign is refused", How::Type, QStringLiteral("-5"), 5},
        {"zero", How::Type, QStringLiteral("0"), 18},
        {"below the minimum", How::Type, QStringLiteral("2"), 18},
        {"above the maximum", How::Type, QStringLiteral("100"), 10},
        {"beyond 32 bits", How::Type, QStringLiteral("4294967296"), 42},
        {"exponent: the e is refused", How::Type, QStringLiteral("1e3"), 13},
        {"full-width digits", How::TypeUnicode, QStringLiteral("１２"), 18},
        {"pasted 100", How::Paste, QStringLiteral("100"), 18},
        {"pasted full-width", How::Paste, QStringLiteral("１２"), 18},
        {"pasted 10,000 digits", How::Paste, QString(10'000, QLatin1Char('7')), 18},
        {"pasted control characters", How::Paste, control, 0},
        {"pasted in range", How::Paste, QStringLiteral("57"), 57},
        {"Up key past 99", How::UpKeys, QStringLiteral("95"), 99},
        {"Down key past 3", How::DownKeys, QStringLiteral("5"), 3},
        {"up arrow past 99", How::UpArrow, QStringLiteral("98"), 99},
        {"down arrow past 3", How::DownArrow, QStringLiteral("4"), 3},
    };
    for (const auto& c : cases) {
        spin->setValue(18);
        spin->setFocus();
        switch (c.how) {
        case How::Type:
            type(c.text);
            break;
        case How::TypeUnicode:
            typeUnicode(c.text);
            break;
        case How::Paste:
            paste(c.text);
            break;
        case How::UpKeys:
        case How::DownKeys:
            type(c.text);
            for (int i = 0; i < 5; ++i) {
                QTest::keyClick(spin, c.how == How::UpKeys ? Qt::Key_Up : Qt::Key_Down);
                expectReadableMaximum(c.name);
            }
            break;
        case How::UpArrow:
        case How::DownArrow:
            type(c.text);
            for (int i = 0; i < 3; ++i)
                clickArrow(c.how == How::UpArrow ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
            break;
        }

        // START takes the focus; the field then shows what the handlers read.
        click("Button1");
        const int shown = spin->text().toInt();
        EXPECT_EQ(spin->text(), QString::number(spin->value())) << c.name;
        expectReadableMaximum(c.name);
        if (c.expected != 0) {
            EXPECT_EQ(shown, c.expected) << c.name;
        }

        QTest::qWait(5);
        click("Button2");
        for (const char* slot : {"Label1", "Label2"}) {
            const int number = text(slot).toInt();
            EXPECT_GE(number, 1) << c.name << ' ' << slot;
            EXPECT_LE(number, shown) << c.name << ' ' << slot;
        }
    }
}

} // namespace
} // namespace yomisuke

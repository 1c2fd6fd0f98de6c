#include "form/colours.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

namespace yomisuke {
namespace {

using testing::FakeClock;
using testing::kindButton;

// The colours as the window paints them, measured by the rule both windows share.
double contrastRatio(const QColor& a, const QColor& b) {
    const auto rgb = [](const QColor& colour) {
        const QColor c = colour.toRgb();
        return form::Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                         static_cast<std::uint8_t>(c.blue())};
    };
    return form::contrastRatio(rgb(a), rgb(b));
}

// A dark scheme as desktops ship them: light text on dark grey.
QPalette darkPalette() {
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xee, 0xee, 0xee);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
    }
    return dark;
}

// What a label's text is drawn on: its own background where it fills one,
// else the window's.
QColor backgroundOf(const QLabel* label) {
    const QWidget* painter = label->autoFillBackground() ? label : label->window();
    return painter->palette().color(painter->backgroundRole());
}

bool hasPixel(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// Small text is smoothed: its darkest pixel, not pure black, shows its colour.
int darkest(const QImage& image) {
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// Seeds whose draws at a maximum of 99 make the widest lines: 88, 88, 88 and
// 97, 99, 98.
constexpr std::uint32_t kThreeEightyEights = 982'949;
constexpr std::uint32_t kNinetySevenToNine = 263'416;

class Look : public testing::WindowTest {
  protected:
    void TearDown() override {
        QApplication::setPalette(scheme);
        WindowTest::TearDown();
    }

    // One START … STOP at a maximum of 99 with the clock standing at `seed`.
    void pickAt(std::uint32_t seed, BetKind kind, form::RadioId repeats) {
        form.reset();
        clock = std::make_unique<FakeClock>(std::initializer_list<std::uint32_t>{seed});
        open(clock->clock());
        field()->setValue(99);
        click(repeats);
        click(kindButton(kind));
        click(form::kStartButton);
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return text(form::kLastDraws[0]) != QStringLiteral("0");
        })) << "a tick";
        click(form::kStopButton);
    }

    const QPalette scheme = QApplication::palette();
    std::unique_ptr<FakeClock> clock;
};

TEST_F(Look, EveryLabelReadsInTheLightAndTheDarkScheme) {
    for (const bool dark : {false, true}) {
        if (dark)
            QApplication::setPalette(darkPalette());
        pickAt(kNinetySevenToNine, BetKind::ThreeAnyOrder, form::kNoRepeatsButton);
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            const QColor text = label->palette().color(label->foregroundRole());
            EXPECT_GE(contrastRatio(text, backgroundOf(label)), 4.5)
                << (dark ? "dark: " : "light: ") << label->objectName().toStdString() << " "
                << text.name().toStdString() << " on " << backgroundOf(label).name().toStdString();
        }
        // The other controls draw their texts in the scheme's own colours.
        const auto expectReadable = [dark](const QWidget* widget, QPalette::ColorRole text,
                                           QPalette::ColorRole background) {
            const QPalette& colours = widget->palette();
            EXPECT_GE(contrastRatio(colours.color(text), colours.color(background)), 4.5)
                << (dark ? "dark: " : "light: ") << widget->objectName().toStdString();
        };
        for (const QPushButton* button : form->findChildren<QPushButton*>())
            expectReadable(button, QPalette::ButtonText, QPalette::Button);
        for (const QRadioButton* radio : form->findChildren<QRadioButton*>())
            expectReadable(radio, QPalette::WindowText, QPalette::Window);
        for (const QGroupBox* group : form->findChildren<QGroupBox*>())
            expectReadable(group, QPalette::WindowText, QPalette::Window);
        expectReadable(field(), QPalette::Text, QPalette::Base);

        // The picks are drawn black on white whatever the scheme.
        for (const form::LabelId pick : {form::kSlots[0], form::kHistoryLines[0]}) {
            const QImage grab = label(pick)->grab().toImage();
            EXPECT_LT(darkest(grab), 64) << form::component(pick).name;
            EXPECT_TRUE(hasPixel(grab, qRgb(255, 255, 255))) << form::component(pick).name;
        }
    }
}

// The commonest colour of an image: what a label is painted on.
QRgb background(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                            [](auto a, auto b) { return a.second < b.second; })
        ->first;
}

// In Qt's own light colours the window looks as it always did: every label
// black on white where it has a box, black on the window's grey elsewhere.
TEST_F(Look, TheLightSchemeLooksAsItAlwaysDid) {
    pickAt(kThreeEightyEights, BetKind::ThreeInOrder, form::kRepeatsButton);
    const QRgb grey = form->palette().color(QPalette::Window).rgb();
    const QImage window = form->grab().toImage();
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        const QImage region = window.copy(label->geometry());
        const std::string name = label->objectName().toStdString();
        EXPECT_EQ(background(region), label->autoFillBackground() ? qRgb(255, 255, 255) : grey)
            << name;
        if (!label->text().trimmed().isEmpty()) {
            EXPECT_LT(darkest(region), 64) << name << ": black text";
        }
    }
    for (const form::LabelId separator : form::kSeparators)
        EXPECT_TRUE(hasPixel(label(separator)->grab().toImage(), qRgb(0, 0, 0)))
            << form::component(separator).name;
    EXPECT_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
}

TEST_F(Look, SeparatorsFollowASchemeChosenWhileTheWindowIsOpen) {
    pickAt(kThreeEightyEights, BetKind::ThreeInOrder, form::kRepeatsButton);
    const auto separator = [this] {
        return label(form::kSeparators[0])->palette().color(QPalette::WindowText);
    };
    ASSERT_EQ(separator(), QColor(Qt::black));
    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    EXPECT_EQ(separator(), darkPalette().color(QPalette::WindowText));
    QApplication::setPalette(scheme);
    QCoreApplication::processEvents();
    EXPECT_EQ(separator(), QColor(Qt::black));
}

// A slot paints every number as a plain label of its font, colours and size
// would, also after the slot's font has changed.
TEST_F(Look, SlotsPaintEveryNumberAsAPlainLabelWould) {
    open(systemTimeOfDayMs);
    auto* slot = label(form::kSlots[0]);
    const auto plainTwin = [slot] {
        auto twin = std::make_unique<QLabel>();
        twin->setTextFormat(Qt::PlainText);
        twin->setFont(slot->font());
        twin->setPalette(slot->palette());
        twin->setAutoFillBackground(true);
        twin->setAlignment(slot->alignment());
        twin->setFixedSize(slot->size());
        twin->setText(slot->text());
        return twin;
    };
    const char* const numbers[] = {"", "1", "7", "18", "88", "99", "7"};
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            QFont smaller = slot->font();
            smaller.setPixelSize(40);
            slot->setFont(smaller);
        }
        for (const char* number : numbers) {
            slot->setText(QString::fromLatin1(number));
            EXPECT_EQ(slot->grab().toImage(), plainTwin()->grab().toImage())
                << "\"" << number << "\" in pass " << pass;
        }
    }
    // A selection shows as in any label.
    slot->setTextInteractionFlags(Qt::TextSelectableByMouse);
    slot->setSelection(0, 1);
    auto twin = plainTwin();
    twin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    twin->setSelection(0, 1);
    EXPECT_EQ(slot->grab().toImage(), twin->grab().toImage()) << "selected";
}

TEST_F(Look, TheWidestPicksShowWholeInTheirLines) {
    struct Case {
        std::uint32_t seed;
        BetKind kind;
        form::RadioId repeats;
        const char* line;
    };
    const Case cases[] = {
        {kThreeEightyEights, BetKind::ThreeInOrder, form::kRepeatsButton, "3連単 88→88→88"},
        {kNinetySevenToNine, BetKind::ThreeAnyOrder, form::kNoRepeatsButton, "3連複 97－98－99"},
    };
    for (const auto& c : cases) {
        pickAt(c.seed, c.kind, c.repeats);
        auto* line = label(form::kHistoryLines[0]);
        const QString expected = QString::fromUtf8(c.line);
        ASSERT_EQ(line->text(), expected);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(line)->textInterface()->text(
                      0, static_cast<int>(expected.size())),
                  expected);

        const int room = line->contentsRect().width() - line->indent();
        QFont unstretched = line->font();
        unstretched.setStretch(QFont::Unstretched);
        EXPECT_GT(QFontMetrics(unstretched).horizontalAdvance(expected), room)
            << c.line << " would be cut without condensing";
        EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(expected), room) << c.line;
        // Nothing drawn in the box's last column: the last digit ends inside.
        const QImage grab = line->grab().toImage();
        for (int y = 0; y < grab.height(); ++y)
            EXPECT_EQ(grab.pixel(grab.width() - 1, y), qRgb(255, 255, 255)) << c.line;
    }
}

// The first and last rows of a picture with ink in them (darker than mid-grey).
std::pair<int, int> inkRows(const QImage& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// A history line's text stands inside its white box, off its top edge, and
// where it stands does not depend on the pointer: a line is drawn as plain
// text, and as a text document while it can be selected (the pointer over it).
TEST_F(Look, HistoryTextStandsInsideItsBoxWhereverThePointerIs) {
    const std::tuple<std::uint32_t, BetKind, form::RadioId> picks[] = {
        {0, BetKind::TwoInOrder, form::kNoRepeatsButton},
        {kThreeEightyEights, BetKind::ThreeInOrder, form::kRepeatsButton},
        {kNinetySevenToNine, BetKind::ThreeAnyOrder, form::kNoRepeatsButton},
    };
    for (const auto& [seed, kind, repeats] : picks) {
        pickAt(seed, kind, repeats);
        auto* line = label(form::kHistoryLines[0]);
        const std::string text = line->text().toStdString();
        line->setTextInteractionFlags(Qt::NoTextInteraction);
        const auto plain = inkRows(line->grab().toImage());
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        const auto selectable = inkRows(line->grab().toImage());
        EXPECT_GE(plain.first, 1) << text << ": the glyphs touch the box's top edge";
        EXPECT_LT(plain.second, line->height()) << text;
        EXPECT_EQ(plain, selectable) << text << ": the text moves as the pointer comes";
    }
}

TEST_F(Look, RowNumbersKeepAGapFromTheirLines) {
    pickAt(0, BetKind::TwoInOrder, form::kNoRepeatsButton);
    for (std::size_t row = 0; row < form::kHistoryLines.size(); ++row) {
        const QWidget* number = label(form::kRowNumbers[row]);
        const auto* line = label(form::kHistoryLines[row]);
        EXPECT_GE(line->x() + line->indent() - (number->geometry().right() + 1), 4) << row + 1;
        EXPECT_EQ(number->y(), line->y()) << row + 1;
    }
    const auto& numbers = form::kRowNumbers;
    EXPECT_EQ(label(numbers.back())->geometry().right(),
              label(numbers[numbers.size() - 2])->geometry().right())
        << "10 ends where 9 ends";
}

TEST_F(Look, TheWindowIconCarriesEverySizeWeShip) {
    open(systemTimeOfDayMs);
    // It takes the larger sizes once the window has been painted.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return form->windowIcon().availableSizes().size() == 6; }));
    const QList<QSize> sizes = form->windowIcon().availableSizes();
    for (int side : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
}

} // namespace
} // namespace yomisuke

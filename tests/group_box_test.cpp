#include "window_fixture.h"

#include <QGroupBox>
#include <QImage>
#include <QPixmap>

#include <optional>

namespace yomisuke {
namespace {

class GroupBoxCaption : public testing::WindowTest {
  protected:
    void SetUp() override { open(systemTimeOfDayMs); }
};

// Each part of the group box in a colour of its own: the caption red, the
// etched line blue and green, on white.
QPalette tellTalePalette(QPalette palette) {
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Dark, Qt::blue);
    palette.setColor(QPalette::Light, Qt::green);
    return palette;
}

bool isLine(QRgb pixel) {
    return pixel == qRgb(0, 0, 255) || pixel == qRgb(0, 255, 0);
}

bool isCaption(QRgb pixel) {
    return qRed(pixel) > qGreen(pixel) + 60 && qRed(pixel) > qBlue(pixel) + 60;
}

// As on the classic desktop: the caption sits on the frame's top line, a little
// in from the left, and the line stops short of it on each side, so it crosses
// no stroke of the caption.
TEST_F(GroupBoxCaption, SitsOnTheTopLineWhichStopsShortOfIt) {
    for (const form::Component& design : form::components()) {
        if (design.kind != form::Kind::GroupBox)
            continue;
        const std::string_view name = design.name;
        auto* box = groupBox(*form::as<form::Kind::GroupBox>(design.id));
        box->setPalette(tellTalePalette(box->palette()));
        const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), box->size()) << name;

        // The top line is the first row of line colour at the box's left.
        std::optional<int> line;
        for (int y = 0; y < image.height() && !line; ++y)
            if (isLine(image.pixel(3, y)))
                line = y;
        ASSERT_TRUE(line) << name;

        // The caption's ink, searched in the band above the first option.
        QRect ink;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isCaption(image.pixel(x, y)))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty()) << name;

        EXPECT_GE(ink.left(), 6) << name << ": a small offset from the left";
        EXPECT_LE(ink.left(), 11) << name << ": a small offset from the left";
        EXPECT_LT(ink.top(), *line) << name << ": the caption straddles the line";
        EXPECT_GT(ink.bottom(), *line + 1) << name << ": the caption straddles the line";

        // The etched line is two rows; behind the caption, with a gap of two
        // pixels each side, neither shows. Beyond the gaps it runs on.
        for (const int y : {*line, *line + 1}) {
            for (int x = ink.left() - 2; x <= ink.right() + 2; ++x)
                EXPECT_FALSE(isLine(image.pixel(x, y))) << name << " at " << x << ", " << y;
            EXPECT_TRUE(isLine(image.pixel(ink.left() - 4, y))) << name << " left of the caption";
            EXPECT_TRUE(isLine(image.pixel(ink.right() + 6, y))) << name << " right of the caption";
        }
    }
}

} // namespace
} // namespace yomisuke

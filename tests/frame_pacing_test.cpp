#include "window_fixture.h"

namespace yomisuke {
namespace {

class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class FramePacing : public testing::WindowTest {
  protected:
    void SetUp() override {
        open(systemTimeOfDayMs);
        find("Label1")->installEventFilter(&slotPaints);
    }
    PaintCounter slotPaints;
};

// Every tick still writes the slots, but the screen gets at most one paint a
// frame; STOP shows its pick at once.
TEST_F(FramePacing, ABurstOfTicksBetweenTwoFramesPaintsOnce) {
    click("Button1");
    QCoreApplication::processEvents();
    slotPaints.paints = 0;
    QString last;
    for (int i = 0; i < 20; ++i) {
        form->Timer1Timer();
        QCoreApplication::processEvents();
        last = text("Label1");
    }
    EXPECT_LE(slotPaints.paints, 1) << "20 ticks within a frame";
    EXPECT_FALSE(last.isEmpty());

    // 60 ms of real ticks at 1 ms: about 60 ticks, three or four frames.
    slotPaints.paints = 0;
    QTest::qWait(60);
    EXPECT_GE(slotPaints.paints, 1);
    EXPECT_LE(slotPaints.paints, 6);

    const int before = slotPaints.paints;
    click("Button2");
    QCoreApplication::processEvents();
    EXPECT_EQ(slotPaints.paints, before + 1) << "STOP paints without waiting for a frame";
}

TEST_F(FramePacing, WhileStoppedChangesPaintAtOnce) {
    slotPaints.paints = 0;
    click("Button2"); // a pick before any tick
    QCoreApplication::processEvents();
    EXPECT_EQ(slotPaints.paints, 1);
    click("Button3");
    QCoreApplication::processEvents();
    EXPECT_EQ(slotPaints.paints, 2);
}

} // namespace
} // namespace yomisuke

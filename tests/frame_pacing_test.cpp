#include "window_fixture.h"

#include <QElapsedTimer>

namespace yomisuke {
namespace {

class FramePacing : public testing::WindowTest {
  protected:
    void SetUp() override {
        open(systemTimeOfDayMs);
        find("Label1")->installEventFilter(&slotPaints);
    }
    testing::PaintRecorder slotPaints;
};

// At most one paint per frame (30 a second) that began in `elapsed`, and one
// more for a frame already pending.
qint64 framesIn(const QElapsedTimer& elapsed) {
    return elapsed.elapsed() / 33 + 2;
}

// Every tick still writes the slots, but the screen gets at most one paint a
// frame; STOP shows its pick at once.
TEST_F(FramePacing, ABurstOfTicksBetweenTwoFramesPaintsOnce) {
    click("Button1");
    QCoreApplication::processEvents();
    slotPaints.paints = 0;
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 20; ++i) {
        form->Timer1Timer();
        QCoreApplication::processEvents();
    }
    EXPECT_LE(slotPaints.paints, framesIn(burst)) << "20 ticks in " << burst.elapsed() << " ms";
    EXPECT_FALSE(text("Label1").isEmpty());

    // The timer's own ticks, as many as the event loop runs, until a few
    // frames went out: a paint per frame, not per tick.
    slotPaints.paints = 0;
    QElapsedTimer spinning;
    spinning.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return slotPaints.paints >= 3; }, 10'000));
    EXPECT_LE(slotPaints.paints, framesIn(spinning)) << "in " << spinning.elapsed() << " ms";

    const int before = slotPaints.paints;
    click("Button2");
    QCoreApplication::processEvents();
    EXPECT_EQ(slotPaints.painted.value(find("Label1")), text("Label1"))
        << "STOP shows its pick without waiting for a frame";
    EXPECT_LE(slotPaints.paints, before + 1);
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

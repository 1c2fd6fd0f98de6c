#include "paint/frame_pacer.h"
#include "window_fixture.h"

namespace yomisuke {
namespace {

// The pacer's clock stands still until a test moves it, so which ticks fall
// within a frame does not depend on how fast the machine runs them.
class FramePacing : public testing::WindowTest {
  protected:
    void SetUp() override {
        open(systemTimeOfDayMs);
        label(form::kSlots[0])->installEventFilter(&slotPaints);
        pacer = dynamic_cast<FramePacer*>(form->findChild<QObject*>(QStringLiteral("FramePacer")));
        ASSERT_NE(pacer, nullptr);
        pacer->setClock([this] { return nowMs; });
    }

    // Ticks of both kinds: the spin timer's own, as the event loop delivers
    // them (the pacer sees those begin), and the handler called in between.
    void tick(int times) {
        int fired = 0;
        const auto counting = QObject::connect(timer(), &QTimer::timeout, [&fired] { ++fired; });
        ASSERT_TRUE(QTest::qWaitFor([&fired, times] { return fired >= times; }, 10'000));
        QObject::disconnect(counting);
        for (int i = 0; i < times; ++i) {
            form->Timer1Timer();
            QCoreApplication::processEvents();
        }
    }

    testing::PaintRecorder slotPaints;
    FramePacer* pacer = nullptr;
    qint64 nowMs = 0;
};

// Every tick still writes the slots, but the screen gets one paint a frame,
// however many ticks the frame holds; STOP shows its pick at once.
TEST_F(FramePacing, ABurstOfTicksBetweenTwoFramesPaintsOnce) {
    click(form::kStartButton);
    QCoreApplication::processEvents();
    slotPaints.paints = 0;
    ASSERT_NO_FATAL_FAILURE(tick(20));
    nowMs += pacer->frameMs() - 1;
    ASSERT_NO_FATAL_FAILURE(tick(20));
    EXPECT_EQ(slotPaints.paints, 0) << "40 ticks within a frame's time";
    EXPECT_FALSE(text(form::kSlots[0]).isEmpty());

    // The frame's time is over: the next tick lets the frame through, with
    // what the slots showed before it; the ticks of the new frame wait again.
    nowMs += 1;
    const QString shown = text(form::kSlots[0]);
    ASSERT_TRUE(QTest::qWaitFor([this] { return slotPaints.paints > 0; }, 10'000));
    EXPECT_EQ(slotPaints.painted.value(label(form::kSlots[0])), shown);
    ASSERT_NO_FATAL_FAILURE(tick(20));
    EXPECT_EQ(slotPaints.paints, 1) << "20 ticks after the frame went out";

    click(form::kStopButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(slotPaints.painted.value(label(form::kSlots[0])), text(form::kSlots[0]))
        << "STOP shows its pick without waiting for a frame";
    EXPECT_EQ(slotPaints.paints, 2);
}

TEST_F(FramePacing, WhileStoppedChangesPaintAtOnce) {
    slotPaints.paints = 0;
    click(form::kStopButton); // a pick before any tick
    QCoreApplication::processEvents();
    EXPECT_EQ(slotPaints.paints, 1);
    click(form::kResetButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(slotPaints.paints, 2);
}

} // namespace
} // namespace yomisuke

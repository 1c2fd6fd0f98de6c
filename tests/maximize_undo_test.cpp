// The undo of a maximize request for the fixed-size window, as Wayland needs it,
// driven by Qt's offscreen platform: it answers a request for a state as a
// compositor does, on a later turn of the event loop, or, behind a filter that
// drops its answers, never.
#include "desktop/wayland.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>

namespace yomisuke {
namespace {

using std::chrono::milliseconds;

// A compositor that never answers: the window hears neither its state applied
// nor the size that goes with it.
class NoAnswer : public QObject {
  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        return event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize;
    }
};

class MaximizeRequest : public ::testing::Test {
  protected:
    static constexpr QSize kFixed{242, 297};

    void open(milliseconds giveUpAfter) {
        window.setFixedSize(kFixed);
        undoMaximizeRequests(window, giveUpAfter);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // As Qt's title bar asks: the state changes at once, the compositor answers later.
    void askToMaximize() { window.windowHandle()->setWindowStates(Qt::WindowMaximized); }

    bool fixedAgain() const {
        return window.minimumSize() == kFixed && window.maximumSize() == kFixed &&
               window.size() == kFixed;
    }

    QWidget window;
};

TEST_F(MaximizeRequest, AnAnsweredRequestIsUndoneWithoutWaitingToGiveUp) {
    open(std::chrono::hours(1));
    askToMaximize();
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        << "the compositor is to find the window free to take its maximized size";

    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return fixedAgain() && !(window.windowHandle()->windowStates() & Qt::WindowMaximized);
        },
        10'000))
        << "maximum " << window.maximumSize().width() << "×" << window.maximumSize().height()
        << ", states " << int(window.windowHandle()->windowStates());
}

// Without an answer the limit would stay lifted for good; the wait for one ends,
// and not before its time.
TEST_F(MaximizeRequest, AnUnansweredRequestGivesTheFixedSizeBackAfterTheWait) {
    constexpr milliseconds kGiveUpAfter{200};
    open(kGiveUpAfter);
    NoAnswer noAnswer;
    window.windowHandle()->installEventFilter(&noAnswer);

    QElapsedTimer waited;
    waited.start();
    askToMaximize();
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    ASSERT_TRUE(QTest::qWaitFor([this] { return fixedAgain(); }, 10'000))
        << "maximum " << window.maximumSize().width() << "×" << window.maximumSize().height();
    // A coarse timer may fire up to a twentieth of its interval early, and
    // whole milliseconds are counted: 189 ms was seen.
    EXPECT_GE(waited.elapsed(), kGiveUpAfter.count() * 9 / 10);

    // Given up, it watches again: the next request lifts the limit as the first did.
    window.windowHandle()->setWindowStates(Qt::WindowNoState);
    askToMaximize();
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    ASSERT_TRUE(QTest::qWaitFor([this] { return fixedAgain(); }, 10'000));
}

} // namespace
} // namespace yomisuke

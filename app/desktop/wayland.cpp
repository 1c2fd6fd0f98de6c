// Wayland: the compositor places windows, and Qt draws the title bar itself,
// with a maximize button that a window of fixed size has to survive and too
// little room for this window's title. Nothing here is needed elsewhere: an X11
// window manager places the window where asked, draws the title in its own
// frame and refuses to maximize a window whose minimum and maximum sizes are
// equal.
#include "wayland.h"
#include "platform.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace yomisuke {
namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// Qt's title bar on Wayland always has a maximize button, and Qt keeps a
// fixed-size window at its size whatever state the compositor configures.
// Weston disconnects a client whose maximized window is not exactly the size it
// configured, and the program dies with its history. So when maximizing is
// asked for, the size limit is lifted until the compositor's maximized state
// has been answered at its size; then the state is undone, and the fixed size
// comes back with the normal state.
class MaximizeUndo : public QObject {
  public:
    MaximizeUndo(QWidget& window, std::chrono::milliseconds giveUpAfter)
        : QObject(&window), window_(window), fixedSize_(window.maximumSize()) {
        window.winId();
        QWindow* handle = window.windowHandle();
        handle->installEventFilter(this);
        // Emitted right when the request leaves, before the compositor answers.
        connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMaximized && phase_ == Phase::Fixed)
                liftSizeLimit(Phase::Requested);
        });
        // A compositor that refuses the request never answers it.
        giveUp_.setSingleShot(true);
        giveUp_.setInterval(giveUpAfter);
        connect(&giveUp_, &QTimer::timeout, this, &MaximizeUndo::restoreSizeLimit);
        // Weston ignores a request to leave a state whose frame it has not
        // seen yet, so the request is repeated until the normal state arrives,
        // for a few seconds: a compositor may also keep every window maximized.
        askAgain_.setInterval(std::chrono::milliseconds(30));
        connect(&askAgain_, &QTimer::timeout, this, [this] {
            if (++asked_ >= 100)
                askAgain_.stop();
            askForNormalState();
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Sent when the compositor's state has been applied, not when asked for.
        if (event->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates states = window_.windowHandle()->windowStates();
            if (states & Qt::WindowMaximized) {
                liftSizeLimit(Phase::Undoing);
                askForNormalState();
                asked_ = 1;
                askAgain_.start();
            } else if (phase_ == Phase::Undoing && !(states & Qt::WindowMinimized)) {
                restoreSizeLimit();
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    enum class Phase { Fixed, Requested, Undoing };

    void liftSizeLimit(Phase next) {
        if (phase_ == Phase::Fixed)
            window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        phase_ = next;
        if (next == Phase::Requested)
            giveUp_.start();
        else
            giveUp_.stop();
    }

    void askForNormalState() {
        QWindow* handle = window_.windowHandle();
        handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
    }

    void restoreSizeLimit() {
        if (phase_ == Phase::Fixed)
            return;
        phase_ = Phase::Fixed;
        giveUp_.stop();
        askAgain_.stop();
        window_.setFixedSize(fixedSize_);
    }

    QWidget& window_;
    const QSize fixedSize_;
    QTimer giveUp_;
    QTimer askAgain_;
    int asked_ = 0;
    Phase phase_ = Phase::Fixed;
};

// Qt's own title bar on Wayland draws the title in the application font at
// 14 px, centred across the whole bar and clipped where its three buttons
// begin, 77 px before the right edge. "ヨミスケVer.1.04" is wider than that
// leaves in most fonts, so the title loses its last characters. The
// application font is narrowed until the title fits; widgets keep the font
// they had. Those metrics were measured on Qt 6.4 (Debian 12's) and 6.8
// (Debian 13's), whose bars are drawn alike; a later version may draw its bar
// otherwise, so there the title is left to Qt.
bool titleBarMeasured() {
    const QVersionNumber qt = QLibraryInfo::version();
    return qt.majorVersion() == 6 && qt.minorVersion() >= 4 && qt.minorVersion() <= 8;
}

void fitTitleInTitleBar(const QWidget& window) {
    if (!titleBarMeasured())
        return;
    constexpr int kTitlePixelSize = 14;
    constexpr int kButtonsFromRight = 77;
    constexpr int kBarSides = 3 + 3;
    const int halfBar = (window.width() + kBarSides) / 2;
    const int room = 2 * (halfBar - kButtonsFromRight) - 2; // a pixel to spare each side

    const QFont widgetFont = QApplication::font();
    QFont titleFont = widgetFont;
    titleFont.setPixelSize(kTitlePixelSize);
    int stretch = 100;
    titleFont.setStretch(stretch);
    while (QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) > room && stretch > 60)
        titleFont.setStretch(stretch -= 2);
    if (stretch == 100)
        return;
    QApplication::setFont(widgetFont, "QWidget");
    QGuiApplication::setFont(titleFont);
}

// How long a maximize request may go unanswered before the fixed size is back.
constexpr std::chrono::milliseconds kMaximizeAnswerWait = std::chrono::seconds(3);

} // namespace

bool programPlacesWindows() {
    return !onWayland();
}

void undoMaximizeRequests(QWidget& window, std::chrono::milliseconds giveUpAfter) {
    new MaximizeUndo(window, giveUpAfter);
}

void adaptToWaylandTitleBar(QWidget& window) {
    if (!onWayland())
        return;
    fitTitleInTitleBar(window);
    undoMaximizeRequests(window, kMaximizeAnswerWait);
}

} // namespace yomisuke

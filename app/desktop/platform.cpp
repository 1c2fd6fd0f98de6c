#include "platform.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace yomisuke {
namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// --- X11 -------------------------------------------------------------------

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const auto length = static_cast<std::uint16_t>(std::char_traits<char>::length(name));
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

XcbReply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type,
                                            std::uint32_t length) {
    return {xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, name, type, 0, length),
                                   nullptr),
            &std::free};
}

std::optional<xcb_window_t> windowProperty(xcb_connection_t* connection, xcb_window_t window,
                                           xcb_atom_t name) {
    const auto reply = property(connection, window, name, XCB_ATOM_WINDOW, 1);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// A window manager that follows the desktop conventions names a window of its
// own on the root window, and the same window names itself; a name left behind
// by a manager that has quit points nowhere.
bool windowManagerRunning(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto manager = windowProperty(connection, root, check);
    return manager && windowProperty(connection, *manager, check) == manager;
}

bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
    const auto reply =
        property(connection, root, internAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == feature)
            return true;
    return false;
}

std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t extents) {
    const auto reply = property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]),
                    static_cast<int>(value[1]), static_cast<int>(value[3]));
}

// The root window of the screen Qt opened first, as named in DISPLAY.
xcb_window_t defaultRoot(xcb_connection_t* connection) {
    int screen = 0;
    char* host = nullptr;
    int displayNumber = 0;
    if (xcb_parse_display(nullptr, &host, &displayNumber, &screen) != 0)
        std::free(host);
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; roots.rem > 1 && screen > 0; --screen)
        xcb_screen_next(&roots);
    return roots.data->root;
}

bool framesAnnounced(xcb_connection_t* connection, xcb_window_t root) {
    return windowManagerRunning(connection, root) &&
           supported(connection, root, internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS"));
}

QMargins requestFrameExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // The manager answers by setting _NET_FRAME_EXTENTS on the window, in the
    // time of one round trip through it.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::milliseconds(500);
    do {
        if (const auto margins = frameExtents(connection, window, extents))
            return *margins;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (Clock::now() < giveUp);
    return {};
}

// --- Wayland -----------------------------------------------------------------

// Qt's title bar on Wayland always has a maximize button, and Qt keeps a
// fixed-size window at its size whatever state the compositor configures.
// Weston disconnects a client whose maximized window is not exactly the size it
// configured, and the program dies with its history. So when maximizing is
// asked for, the size limit is lifted until the compositor's maximized state
// has been answered at its size; then the state is undone, and the fixed size
// comes back with the normal state.
class MaximizeUndo : public QObject {
  public:
    explicit MaximizeUndo(QWidget& window)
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
        giveUp_.setInterval(std::chrono::seconds(3));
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
// begin, 77 px before the right edge (Qt 6.4). "ヨミスケVer.1.04" is wider than
// that leaves in most fonts, so the title loses its last characters. The
// application font is narrowed until the title fits; widgets keep the font
// they had.
void fitTitleInTitleBar(const QWidget& window) {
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

} // namespace

void prepareProcess() {
    // A choice made in the environment stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

bool programPlacesWindows() {
    return !onWayland();
}

QMargins announcedFrame(const QWidget& window) {
    // Qt's offscreen platform answers as X11 too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !x11 || !x11->connection())
        return {};
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = defaultRoot(connection);
    if (!framesAnnounced(connection, root))
        return {};
    // Asked about a stand-in with the same hints: once the window itself
    // exists, Qt would place it by its client area, not by its frame.
    QWindow standIn;
    standIn.setFlags(window.windowFlags());
    standIn.setTitle(window.windowTitle());
    standIn.setMinimumSize(window.minimumSize());
    standIn.setMaximumSize(window.maximumSize());
    standIn.resize(window.size());
    standIn.create();
    const QMargins frame =
        requestFrameExtents(connection, root, static_cast<xcb_window_t>(standIn.winId()));
    // The window manager counts screen pixels; Qt places windows in scaled ones.
    const qreal ratio = standIn.devicePixelRatio();
    return QMargins(qRound(frame.left() / ratio), qRound(frame.top() / ratio),
                    qRound(frame.right() / ratio), qRound(frame.bottom() / ratio));
}

void prepareForDesktop(QWidget& window) {
    if (!onWayland())
        return;
    fitTitleInTitleBar(window);
    new MaximizeUndo(window);
}

} // namespace yomisuke

#include "platform.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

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

// The root window of the screen `window` is on, as Qt's own connection sees it
// (with -display, another screen than DISPLAY names).
std::optional<xcb_window_t> rootOf(xcb_connection_t* connection, xcb_window_t window) {
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (!tree)
        return std::nullopt;
    return tree->root;
}

bool framesAnnounced(xcb_connection_t* connection, xcb_window_t root) {
    return windowManagerRunning(connection, root) &&
           supported(connection, root, internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS"));
}

// Ends a wait when the window manager has set a window's _NET_FRAME_EXTENTS.
// Qt reads its X connection itself; its event loop hands each event through
// here first.
class FrameExtentsWatch : public QAbstractNativeEventFilter {
  public:
    FrameExtentsWatch(xcb_window_t window, xcb_atom_t extents, QEventLoop& wait)
        : window_(window), extents_(extents), wait_(wait) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameExtentsWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == window_ && change->atom == extents_)
            wait_.quit();
        return false;
    }

  private:
    const xcb_window_t window_;
    const xcb_atom_t extents_;
    QEventLoop& wait_;
};

QMargins requestFrameExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    // Qt asks for property changes on its windows; asked again in case.
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) |
                               std::uint32_t{XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    QEventLoop wait;
    const FrameExtentsWatch watch(window, extents, wait);

    // The manager answers by setting _NET_FRAME_EXTENTS on the window, in the
    // time of one round trip through it; one that never answers is waited for
    // half a second.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    if (const auto margins = frameExtents(connection, window, extents))
        return *margins; // answered before the wait began
    QTimer::singleShot(std::chrono::milliseconds(500), &wait, &QEventLoop::quit);
    // Nothing the user does reaches a window that is not yet shown.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    return frameExtents(connection, window, extents).value_or(QMargins());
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
// begin, 77 px before the right edge. "ヨミスケVer.1.04" is wider than that
// leaves in most fonts, so the title loses its last characters. The
// application font is narrowed until the title fits; widgets keep the font
// they had. Those metrics were measured on Qt 6.4 (Debian 12's); another
// version may draw its bar otherwise, so there the title is left to Qt.
bool titleBarMeasured() {
    const QVersionNumber qt = QLibraryInfo::version();
    return qt.majorVersion() == 6 && qt.minorVersion() == 4;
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
    // Asked about a stand-in with the same hints: once the window itself
    // exists, Qt would place it by its client area, not by its frame.
    QWindow standIn;
    standIn.setFlags(window.windowFlags());
    standIn.setTitle(window.windowTitle());
    standIn.setMinimumSize(window.minimumSize());
    standIn.setMaximumSize(window.maximumSize());
    standIn.resize(window.size());
    standIn.create();
    const auto standInId = static_cast<xcb_window_t>(standIn.winId());
    const auto root = rootOf(connection, standInId);
    if (!root || !framesAnnounced(connection, *root))
        return {};
    const QMargins frame = requestFrameExtents(connection, *root, standInId);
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

// X11 with a window manager: the manager draws a frame around the window and
// places the frame, not the client area, where the program asks. The window is
// centred by its outer size, so the frame's size is asked for before the
// window is shown (_NET_REQUEST_FRAME_EXTENTS) rather than learnt by moving it
// once visible. Without a window manager there is no frame, and the outer
// size is the client size. (How frames reach the X server is chosen in
// main.cpp, before Qt starts.) Qt sends the window's icon asking it for each
// of its sizes at the screen's scale: at scale 2 the 256-pixel picture twice,
// and none of 16 or 48 pixels. The icon is sent again as shipped.
#include "platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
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
#include <vector>

namespace yomisuke {
namespace {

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
    // two seconds. On a machine busy enough, openbox took longer than half a
    // second, and the window opened off centre by half its frame.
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
    QTimer::singleShot(std::chrono::seconds(2), &wait, &QEventLoop::quit);
    // Nothing the user does reaches a window that is not yet shown.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    return frameExtents(connection, window, extents).value_or(QMargins());
}

// Qt's connection to the X server; none on another platform (Qt's offscreen
// platform answers as X11 too, without a connection).
xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !x11)
        return nullptr;
    return x11->connection();
}

} // namespace

void announceIcon(QWidget& window, const QList<QImage>& pictures) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.windowHandle())
        return;
    // Each picture: width, height, then its pixels as 0xAARRGGBB, row by row.
    std::vector<std::uint32_t> icon;
    for (const QImage& picture : pictures) {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        icon.push_back(static_cast<std::uint32_t>(argb.width()));
        icon.push_back(static_cast<std::uint32_t>(argb.height()));
        for (int y = 0; y < argb.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
            icon.insert(icon.end(), row, row + argb.width());
        }
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()),
                        internAtom(connection, "_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(icon.size()), icon.data());
    xcb_flush(connection);
}

QMargins announcedFrame(const QWidget& window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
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

} // namespace yomisuke

#include "ui/FrameExtents.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if defined(BRIKON_WITH_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <poll.h>
#include <xcb/xcb.h>
#endif

namespace brikon {

#if defined(BRIKON_WITH_XCB) && QT_CONFIG(xcb)
namespace {

// Window managers answer a frame request within a few milliseconds; past this
// the window is placed as if it had no frame rather than hold up its showing.
constexpr std::chrono::milliseconds AnswerWait{500};
// _NET_SUPPORTED lists a few hundred atoms at most.
constexpr std::uint32_t SupportedAtomsRead = 4096;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> Owned(Reply* reply) {
    return {reply, &std::free};
}

using ConnectionPointer = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

xcb_atom_t AtomNamed(xcb_connection_t* connection, std::string_view name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ReplyPointer<xcb_get_property_reply_t> PropertyOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                                  xcb_atom_t type, std::uint32_t length) {
    return Owned(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, length), nullptr));
}

bool WindowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted) {
    const auto supported =
        PropertyOf(connection, root, AtomNamed(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, SupportedAtomsRead);
    if (!supported || supported->type != XCB_ATOM_ATOM || supported->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The property holds left, right, top, bottom.
std::optional<QMargins> ExtentsOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents) {
    const auto reply = PropertyOf(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4 * static_cast<int>(sizeof(std::uint32_t))) {
        return std::nullopt;
    }
    const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const auto geometry = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

void RequestExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Sleeps on the connection until the window's extents change or the deadline passes.
std::optional<QMargins> AwaitExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents) {
    const auto deadline = std::chrono::steady_clock::now() + AnswerWait;
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (xcb_connection_has_error(connection) == 0) {
        while (const auto event = Owned(xcb_poll_for_event(connection))) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY && change->window == window &&
                change->atom == extents) {
                return ExtentsOf(connection, window, extents);
            }
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            break;
        }
        poll(&readable, 1, static_cast<int>(left));
    }
    return std::nullopt;
}

// Asked on Qt's connection while no answer need be awaited. The answer comes as a property change
// on the window; Qt's connection has a reader of its own for its events, so the request is sent and
// its answer awaited on a connection of our own, which sees the window's property changes once it
// selects them. Only a window manager that answers such requests costs that connection.
std::optional<QMargins> AskWindowManager(xcb_connection_t* shared, xcb_window_t window) {
    const xcb_window_t root = RootOf(shared, window);
    const xcb_atom_t request = AtomNamed(shared, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = AtomNamed(shared, "_NET_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    if (auto known = ExtentsOf(shared, window, extents)) {
        return known;
    }
    if (!WindowManagerSupports(shared, root, request)) {
        return std::nullopt;
    }
    const ConnectionPointer owned(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection) != 0) {
        return std::nullopt;
    }
    const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &propertyChanges);
    // Set in the meantime, the extents would bring no change to wait for.
    if (auto known = ExtentsOf(connection, window, extents)) {
        return known;
    }
    // Atoms are the server's, the same on every connection.
    RequestExtents(connection, root, window, request);
    return AwaitExtents(connection, window, extents);
}

QMargins InLogicalPixels(const QMargins& native, qreal ratio) {
    return {qRound(native.left() / ratio), qRound(native.top() / ratio), qRound(native.right() / ratio),
            qRound(native.bottom() / ratio)};
}

}  // namespace

std::optional<QMargins> AnnouncedFrameExtents(QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr || !window.isWindow()) {
        return std::nullopt;
    }
    // winId() makes the native window on Qt's connection; once flushed, every client can see it.
    const auto nativeWindow = static_cast<xcb_window_t>(window.winId());
    xcb_flush(x11->connection());
    const auto native = AskWindowManager(x11->connection(), nativeWindow);
    if (!native) {
        return std::nullopt;
    }
    const qreal ratio = window.windowHandle() != nullptr ? window.windowHandle()->devicePixelRatio() : 1.0;
    return InLogicalPixels(*native, ratio);
}

#else

std::optional<QMargins> AnnouncedFrameExtents(QWidget&) {
    return std::nullopt;
}

#endif

}  // namespace brikon

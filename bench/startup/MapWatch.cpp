#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

// Starts a program and reports how long it took from the exec to the first
// top-level window mapped on the display: "<pid> <microseconds>". The program
// keeps running; whoever called this ends it.
namespace {

using Clock = std::chrono::steady_clock;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

bool WatchRootWindows(xcb_connection_t& display) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(&display)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(&display, screen->root, XCB_CW_EVENT_MASK, &mask);
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(&display, cookie), &std::free);
    return error == nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: brikon_map_watch PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    std::unique_ptr<xcb_connection_t, Disconnect> display(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(display.get()) != 0 || !WatchRootWindows(*display)) {
        std::fputs("brikon_map_watch: cannot watch the windows of $DISPLAY\n", stderr);
        return 1;
    }
    // The program gets a display connection of its own, not this one.
    fcntl(xcb_get_file_descriptor(display.get()), F_SETFD, FD_CLOEXEC);
    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program's own output goes to standard error: standard output carries the figures only.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    while (xcb_generic_event_t* event = xcb_wait_for_event(display.get())) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
        std::free(event);
        if (mapped) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
            std::printf("%d %lld\n", static_cast<int>(child), static_cast<long long>(elapsed.count()));
            return 0;
        }
    }
    std::fputs("brikon_map_watch: lost the display before a window was shown\n", stderr);
    return 1;
}

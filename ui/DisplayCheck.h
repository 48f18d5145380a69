#pragma once

#include <QString>

namespace brikon {

// Qt aborts when it finds no display; the program says so in one line instead.
inline constexpr const char* NoDisplayMessage =
    "brikon: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session\n";

// True when a window system can be reached: DISPLAY, WAYLAND_DISPLAY or an explicit QT_QPA_PLATFORM.
bool DisplayAvailable();

// The line for a display that is named but cannot be opened, naming it by the variables that
// name it, e.g. "brikon: cannot open the display DISPLAY=:7; ...".
QString CannotOpenDisplayMessage();

// Qt reports a display it cannot open as a fatal error after some lines about its plugins, and
// aborts. While one of these lives (around making the application object), Qt's messages are
// held back; a fatal one ends the program with CannotOpenDisplayMessage() and exit status 1.
// When the display opens, the held messages are passed on as they would have been.
class DisplayOpeningGuard {
public:
    DisplayOpeningGuard();
    ~DisplayOpeningGuard();
    DisplayOpeningGuard(const DisplayOpeningGuard&) = delete;
    DisplayOpeningGuard& operator=(const DisplayOpeningGuard&) = delete;
};

}  // namespace brikon

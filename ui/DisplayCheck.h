#pragma once

namespace brikon {

// Qt aborts when it finds no display; the program says so in one line instead.
inline constexpr const char* NoDisplayMessage =
    "brikon: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session\n";

// True when a window system can be reached: DISPLAY, WAYLAND_DISPLAY or an explicit QT_QPA_PLATFORM.
bool DisplayAvailable();

}  // namespace brikon

#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <windows.h>

namespace brikon::win32 {

// The program's title: its file name without folder and without everything
// from the first dot on, the first character kept, the rest in lower case.
std::string ApplicationTitle(std::string_view programFilePath);
// The title of this program, from its own file name.
std::string ApplicationTitle();

// A full stop is appended when the last character's code is above that of '.'.
std::string WithFullStop(std::string message);

// A UTF-8 text in the system's ANSI code page, as the "A" functions read it.
std::string AnsiFromUtf8(const std::string& text);

// The default error box: the message (UTF-8), the application title as
// caption, the error icon and OK.
void ShowDefaultErrorBox(HWND owner, const std::string& message);

// Every handler of a window runs through this: an exception must never cross
// a window procedure, and the player sees what went wrong while the window
// stays usable.
template <typename Handler>
void RunHandler(HWND owner, Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowDefaultErrorBox(owner, error.what());
    } catch (...) {
        ShowDefaultErrorBox(owner, "Unknown error");
    }
}

}  // namespace brikon::win32

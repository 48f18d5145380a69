#pragma once

#include <exception>
#include <string>

#include <windows.h>

namespace brikon::win32 {

// The title of this program (errorbox/ErrorBoxText.h), from its own file
// name, in the system's ANSI code page for MessageBoxA.
std::string ApplicationTitle();

// A UTF-8 text in the system's ANSI code page, as the "A" functions read it.
std::string AnsiFromUtf8(const std::string& text);

// The default error box: the message (UTF-8) with its full stop
// (errorbox/ErrorBoxText.h), the application title as caption, the error
// icon and OK.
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

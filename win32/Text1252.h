#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace brikon::win32 {

// Texts of the forms and of the game are Windows-1252 bytes on every system,
// whatever the system's own code page.
std::wstring WideFrom1252(std::string_view text);
std::string Text1252From(std::wstring_view text);
std::wstring WindowText(HWND window);

}  // namespace brikon::win32

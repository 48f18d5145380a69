#pragma once

#include <string>

#include <windows.h>

namespace brikon::win32 {

// Asks the shell to "open" an address in the player's browser, owned by
// `owner`; whether a browser opened is not looked at.
void OpenInBrowser(HWND owner, const std::string& url);

}  // namespace brikon::win32

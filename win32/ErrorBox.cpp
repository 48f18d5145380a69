#include "win32/ErrorBox.h"

#include "errorbox/ErrorBoxText.h"

namespace brikon::win32 {

std::string ApplicationTitle() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // The title is made from the name as it is, in UTF-8 like the Qt program's; only the
    // caption is narrowed to the code page, where a letter it lacks becomes "?".
    const int wideLength = static_cast<int>(path.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, path.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.data(), wideLength, utf8.data(), size, nullptr, nullptr);
    return AnsiFromUtf8(brikon::ApplicationTitle(utf8));
}

// The messages are UTF-8 (a status line comes decoded from Windows-1252);
// MessageBoxA reads the system's ANSI code page, so they are converted to it,
// a character the code page lacks becoming "?".
std::string AnsiFromUtf8(const std::string& text) {
    const int size = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), wideLength);
    // No "best fit": a letter the code page lacks must not turn into another one.
    const int ansiLength =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(ansiLength), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, ansi.data(), ansiLength, nullptr,
                        nullptr);
    return ansi;
}

void ShowDefaultErrorBox(HWND owner, const std::string& message) {
    MessageBoxA(owner, AnsiFromUtf8(WithFullStop(message)).c_str(), ApplicationTitle().c_str(), MB_ICONERROR | MB_OK);
}

}  // namespace brikon::win32

#include "win32/ErrorBox.h"

#include <algorithm>

namespace brikon::win32 {

std::string ApplicationTitle(std::string_view programFilePath) {
    const std::size_t folderEnd = programFilePath.find_last_of("\\/");
    std::string_view name =
        folderEnd == std::string_view::npos ? programFilePath : programFilePath.substr(folderEnd + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    // Windows' own lower case of the program's code page, as the file name is in it.
    if (title.size() > 1) {
        CharLowerBuffA(title.data() + 1, static_cast<DWORD>(title.size() - 1));
    }
    return title;
}

std::string ApplicationTitle() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return ApplicationTitle(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string WithFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
        message += '.';
    }
    return message;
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

/*
 * Converts text between Windows-1252 bytes and UTF-16, and reads a window's text as UTF-16. Both
 * conversions call the Windows function twice, first without a buffer to learn the length, then to
 * fill a string of that length.
 */
#include "win32/Text1252.h"

namespace brikon::win32 {

std::wstring WideFrom1252(std::string_view text) {
    // MultiByteToWideChar fails on a length of zero, so empty text is answered before the call.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(1252, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(1252, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Text1252From(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    constexpr DWORD flags = WC_NO_BEST_FIT_CHARS;  // a character 1252 cannot hold becomes '?', not a look-alike
    std::string bytes(
        static_cast<std::size_t>(WideCharToMultiByte(1252, flags, text.data(), size, nullptr, 0, "?", nullptr)), '\0');
    WideCharToMultiByte(1252, flags, text.data(), size, bytes.data(), static_cast<int>(bytes.size()), "?", nullptr);
    return bytes;
}

std::wstring WindowText(HWND window) {
    // The extra place is for the null GetWindowTextW writes; the resize then keeps just the
    // characters copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace brikon::win32

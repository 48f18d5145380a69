// Lists the visible top-level windows of the Wine session it runs in, each
// with its child controls, for the real-window checks: one line each, fields
// separated by tabs, rectangles as left, top, width, height:
//   window  HANDLE  OWNER  ENABLED  TITLE  OUTER(4)  CLIENT(4, on the screen)
//   control  HANDLE  ID  CLASS  VISIBLE  ENABLED  RECT(4, in the window's client area)  TEXT
// Line breaks in texts are written as \r and \n.
#include <algorithm>
#include <cstdio>
#include <string>

#include <windows.h>

namespace {

std::string Escaped(const std::wstring& text) {
    std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(
                          CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)),
                      '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, nullptr);
    std::string escaped;
    for (char c : bytes) {
        escaped += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return escaped;
}

// GetWindowText reads another program's edit only as it was made; the edit
// itself answers WM_GETTEXT with what it holds now.
std::wstring TextOf(HWND window) {
    constexpr UINT TimeoutMilliseconds = 2000;
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, TimeoutMilliseconds, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        TimeoutMilliseconds, &copied);
    text.resize(std::min<std::size_t>(copied, length));
    return text;
}

std::wstring ClassOf(HWND window) {
    std::wstring name(64, L'\0');
    name.resize(static_cast<std::size_t>(GetClassNameW(window, name.data(), static_cast<int>(name.size()))));
    return name;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM parent) {
    if (GetParent(control) != reinterpret_cast<HWND>(parent)) {
        return TRUE;
    }
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&box), 2);
    std::printf("control\t%p\t%d\t%s\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t%s\n", static_cast<void*>(control),
                GetDlgCtrlID(control), Escaped(ClassOf(control)).c_str(), IsWindowVisible(control) ? 1 : 0,
                IsWindowEnabled(control) ? 1 : 0, box.left, box.top, box.right - box.left, box.bottom - box.top,
                Escaped(TextOf(control)).c_str());
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::printf("window\t%p\t%p\t%d\t%s\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\n", static_cast<void*>(window),
                static_cast<void*>(GetWindow(window, GW_OWNER)), IsWindowEnabled(window) ? 1 : 0,
                Escaped(TextOf(window)).c_str(), outer.left, outer.top, outer.right - outer.left,
                outer.bottom - outer.top, client.left, client.top, client.right - client.left,
                client.bottom - client.top);
    EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));
    return TRUE;
}

}  // namespace

int main() {
    EnumWindows(PrintWindow, 0);
    std::printf("screen\t%d\t%d\t%d\t%d\n", GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    return std::fflush(stdout) == 0 ? 0 : 1;
}

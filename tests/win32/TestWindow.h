#pragma once

#include <windows.h>

namespace brikon::win32 {

// A top-level window of a class of the test's own, registered at the first
// call (a later registration of the same name fails harmlessly).
inline HWND CreateTestWindow(const wchar_t* className, WNDPROC procedure, const wchar_t* title, DWORD style,
                             const RECT& outer) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, className, title, style, outer.left, outer.top, outer.right - outer.left,
                           outer.bottom - outer.top, nullptr, nullptr, windowClass.hInstance, nullptr);
}

}  // namespace brikon::win32

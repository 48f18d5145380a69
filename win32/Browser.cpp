#include "win32/Browser.h"

#include <shellapi.h>

namespace brikon::win32 {
namespace {

using ShellExecuteFunction = decltype(&ShellExecuteA);

// The shell's library is loaded at the first page opened, not at start-up:
// under Wine it alone adds a fifth to the start-up of a bare window, for a
// call most games never make.
ShellExecuteFunction ShellExecuteOnDemand() {
    static const ShellExecuteFunction function = [] {
        HMODULE shell = LoadLibraryW(L"shell32.dll");
        return shell == nullptr ? nullptr
                                : reinterpret_cast<ShellExecuteFunction>(
                                      reinterpret_cast<void (*)()>(GetProcAddress(shell, "ShellExecuteA")));
    }();
    return function;
}

}  // namespace

void OpenInBrowser(HWND owner, const std::string& url) {
    if (const ShellExecuteFunction shellExecute = ShellExecuteOnDemand()) {
        shellExecute(owner, "open", url.c_str(), "", "", SW_SHOWNORMAL);
    }
}

}  // namespace brikon::win32

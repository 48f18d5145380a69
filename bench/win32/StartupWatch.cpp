// Starts a program and reports, on one line, how long it took from its
// creation to its first painted window (visible, nothing left to paint),
// and its working set once it has settled (private bytes too, which Wine
// does not keep):
//   <milliseconds> <working set KiB> <private KiB>
// Then ends the program. Runs under the same Wine as the program it watches.
#include <cstdio>
#include <string>

// psapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

namespace {

constexpr DWORD SettleMilliseconds = 2000;
constexpr DWORD GiveUpMilliseconds = 60000;

struct Search {
    DWORD ProcessId{0};
    bool Painted{false};
};

BOOL CALLBACK FindPainted(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.ProcessId && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr &&
        !GetUpdateRect(window, nullptr, FALSE)) {
        search.Painted = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: brikon_startup_watch PROGRAM\n", stderr);
        return 2;
    }
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency{};
    LARGE_INTEGER started{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&started);
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "brikon_startup_watch: cannot start %s\n", argv[1]);
        return 1;
    }
    Search search{process.dwProcessId};
    const ULONGLONG giveUp = GetTickCount64() + GiveUpMilliseconds;
    while (!search.Painted && GetTickCount64() < giveUp) {
        EnumWindows(FindPainted, reinterpret_cast<LPARAM>(&search));
        if (!search.Painted) {
            Sleep(1);
        }
    }
    LARGE_INTEGER painted{};
    QueryPerformanceCounter(&painted);
    Sleep(SettleMilliseconds);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!search.Painted) {
        std::fputs("brikon_startup_watch: no painted window\n", stderr);
        return 1;
    }
    const double milliseconds =
        static_cast<double>(painted.QuadPart - started.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
    std::printf("%.2f %llu %llu\n", milliseconds, static_cast<unsigned long long>(memory.WorkingSetSize / 1024),
                static_cast<unsigned long long>(memory.PrivateUsage / 1024));
    return 0;
}

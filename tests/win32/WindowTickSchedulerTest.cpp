// The SetTimer scheduler on the real clock, through a window's own message queue.
#include "win32/WindowTickScheduler.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

namespace brikon::win32 {
namespace {

using Clock = std::chrono::steady_clock;

// A window that only receives messages: its WM_TIMER goes to the scheduler, as the main window's does.
class TimerWindow {
public:
    TimerWindow()
        : Handle(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    ~TimerWindow() { DestroyWindow(Handle); }
    TimerWindow(const TimerWindow&) = delete;
    TimerWindow& operator=(const TimerWindow&) = delete;

    // Hands the window's messages on until `done` holds or `limit` has passed; true if it held.
    bool Pump(WindowTickScheduler& scheduler, const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        for (;;) {
            MSG message{};
            while (PeekMessageW(&message, Handle, 0, 0, PM_REMOVE) != 0) {
                if (message.message == WM_TIMER) {
                    scheduler.OnTimerMessage(message.wParam);
                } else {
                    DispatchMessageW(&message);
                }
            }
            if (done()) {
                return true;
            }
            const auto now = Clock::now();
            if (now >= end) {
                return false;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
        }
    }

    HWND Handle{nullptr};
};

std::int64_t MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The real clock, with bounds that only a wrong count or an early tick can break: ticks are due
// every period from the start, whether the scheduler slept or not. The first tick after the wake
// comes early to keep the phase, the next ones on the full period's schedule. Windows fires a
// timer on its clock's tick of up to 15.6 ms, which may come that much before the millisecond
// asked for, and never sooner.
TEST(WindowTickScheduler, CountsTheTicksItSleptThroughAndKeepsThePhase) {
    constexpr int Period = 100;
    constexpr int TimerGrain = 16;
    TimerWindow window;
    ASSERT_NE(window.Handle, nullptr);
    WindowTickScheduler scheduler(window.Handle, 1);
    std::vector<std::int64_t> tickAt;
    Clock::time_point start{};
    scheduler.Tick = [&] { tickAt.push_back(MillisecondsSince(start)); };
    EXPECT_EQ(scheduler.Wake(), 0u);
    start = Clock::now();
    scheduler.Start(Period);
    // The schedule starts somewhere up to here: a busy machine may take a while to get here.
    const std::int64_t started = MillisecondsSince(start);
    scheduler.Doze();
    window.Pump(
        scheduler, [] { return false; }, std::chrono::milliseconds(3 * Period + Period / 2));
    EXPECT_TRUE(tickAt.empty());

    const std::int64_t before = MillisecondsSince(start);
    const std::uint32_t due = scheduler.Wake();
    const std::int64_t after = MillisecondsSince(start);
    // 1 ms either way for the rounding to whole milliseconds.
    EXPECT_GE(static_cast<std::int64_t>(due), (before - started - 1) / Period);
    EXPECT_LE(static_cast<std::int64_t>(due), (after + 1) / Period);
    EXPECT_EQ(scheduler.Wake(), 0u);

    // Each tick measured against its place in the schedule, not against the tick before: a tick
    // that a busy machine delivers late must not make the next one look early.
    ASSERT_TRUE(window.Pump(
        scheduler, [&] { return tickAt.size() >= 3; }, std::chrono::seconds(5)));
    for (std::size_t tick = 0; tick < tickAt.size(); ++tick) {
        EXPECT_GE(tickAt[tick], static_cast<std::int64_t>(due + 1 + tick) * Period - TimerGrain) << "tick " << tick;
    }
}

// A stopped or dozing timer's WM_TIMER, even one already in the queue, ticks nothing; another
// timer's is not this scheduler's.
TEST(WindowTickScheduler, TicksOnlyForItsOwnRunningTimer) {
    TimerWindow window;
    ASSERT_NE(window.Handle, nullptr);
    WindowTickScheduler scheduler(window.Handle, 1);
    int ticks = 0;
    scheduler.Tick = [&] { ++ticks; };
    EXPECT_TRUE(scheduler.OnTimerMessage(1));
    EXPECT_FALSE(scheduler.OnTimerMessage(2));
    scheduler.Start(10'000);
    EXPECT_TRUE(scheduler.OnTimerMessage(1));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(scheduler.OnTimerMessage(2));
    scheduler.Doze();
    EXPECT_TRUE(scheduler.OnTimerMessage(1));
    scheduler.Wake();
    scheduler.Stop();
    EXPECT_TRUE(scheduler.OnTimerMessage(1));
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace brikon::win32

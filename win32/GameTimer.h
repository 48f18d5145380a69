#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <windows.h>

namespace brikon::win32 {

// What produces the ticks: a repeating clock that can be (re)started with a
// period and stopped. Tests put a scripted one in its place.
class TickScheduler {
public:
    virtual ~TickScheduler() = default;
    // Ticks every period, the first one full period from now; a running schedule is dropped.
    virtual void Start(std::uint16_t milliseconds) = 0;
    virtual void Stop() = 0;
    std::function<void()> Tick{};
};

// Ticks from SetTimer on the window: WM_TIMER comes through the window's own
// message queue, one at a time on its thread, and a late one is not made up for.
class WindowTickScheduler final : public TickScheduler {
public:
    WindowTickScheduler(HWND window, UINT_PTR id);
    ~WindowTickScheduler() override;
    WindowTickScheduler(const WindowTickScheduler&) = delete;
    WindowTickScheduler& operator=(const WindowTickScheduler&) = delete;

    void Start(std::uint16_t milliseconds) override;
    void Stop() override;
    // The window's WM_TIMER; false when it was not this timer's.
    bool OnTimerMessage(WPARAM id);

private:
    HWND Window{nullptr};
    UINT_PTR Id{0};
    bool Running{false};
};

// The game timer. SetTimer restarts on every call, also with the same period,
// and a period of 0 would tick as fast as it can, so the period and the
// enabled flag live here and the scheduler is touched only when the ticks must
// really change: the same period keeps the phase, a new one restarts, period 0
// never ticks, enabling a disabled timer ticks one full period later.
class GameTimer {
public:
    GameTimer(std::uint16_t interval, bool enabled, std::unique_ptr<TickScheduler> scheduler);
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    void SetOnTimer(std::function<void()> handler) { OnTimer = std::move(handler); }
    std::uint16_t Interval() const { return Period; }
    bool Enabled() const { return IsEnabled; }
    void SetInterval(std::uint16_t milliseconds);
    void SetEnabled(bool enabled);

private:
    void Reschedule();

    std::unique_ptr<TickScheduler> Scheduler{};
    std::function<void()> OnTimer{};
    std::uint16_t Period{0};
    bool IsEnabled{false};
};

}  // namespace brikon::win32

#pragma once

#include "engine/GameTimer.h"

#include <chrono>
#include <cstdint>

#include <windows.h>

namespace brikon::win32 {

// Ticks from SetTimer on the window: WM_TIMER comes through the window's own
// message queue, one at a time on its thread, and a late one is not made up for.
// SetTimer tells nobody when its next tick is due, so that is kept here on the
// steady clock, for a doze to count what it slept through and to wake in phase.
class WindowTickScheduler final : public TickScheduler {
public:
    WindowTickScheduler(HWND window, UINT_PTR id);
    ~WindowTickScheduler() override;
    WindowTickScheduler(const WindowTickScheduler&) = delete;
    WindowTickScheduler& operator=(const WindowTickScheduler&) = delete;

    void Start(std::uint16_t milliseconds) override;
    void Stop() override;
    void Doze() override;
    std::uint32_t Wake() override;
    // The window's WM_TIMER; false when it was not this timer's.
    bool OnTimerMessage(WPARAM id);

private:
    using Clock = std::chrono::steady_clock;

    void Arm(std::chrono::milliseconds firstTick);

    HWND Window{nullptr};
    UINT_PTR Id{0};
    std::chrono::milliseconds Period{0};
    // A schedule runs, whether dozing or not.
    bool Running{false};
    bool Dozing{false};
    // After a doze the first tick comes sooner than a full period.
    bool ShortFirstTick{false};
    Clock::time_point NextTickDue{};
};

}  // namespace brikon::win32

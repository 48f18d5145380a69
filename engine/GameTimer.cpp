/*
 * Turns a period and an enabled flag into calls on a scheduler, which does the actual ticking. A
 * real change to either goes through Reschedule. After each tick Review may let the scheduler
 * doze, and Settle later passes the ticks it owes to the game in one call.
 */
#include "engine/GameTimer.h"

#include <utility>

namespace brikon {

Waking WakingAfter(std::chrono::steady_clock::duration late, std::chrono::milliseconds period) {
    if (late < late.zero()) {
        // Rounded up so that the wait cannot end before the tick is due.
        return {0, std::chrono::ceil<std::chrono::milliseconds>(-late)};
    }
    // 250 ms late with a period of 100 ms makes 1 + 2 = 3 ticks due and the next in 50 ms. The
    // period must not be zero.
    const auto lateBy = std::chrono::floor<std::chrono::milliseconds>(late);
    return {static_cast<std::uint32_t>(1 + lateBy / period), period - lateBy % period};
}

GameTimer::GameTimer(std::uint16_t interval, bool enabled, std::unique_ptr<TickScheduler> scheduler)
    : Scheduler(std::move(scheduler)), Period(interval), IsEnabled(enabled) {
    Scheduler->Tick = [this] {
        if (OnTimer) {
            OnTimer();
        }
        Review();
    };
    Reschedule();
}

void GameTimer::SetOnTimer(std::function<void()> handler) {
    OnTimer = std::move(handler);
}

void GameTimer::SetDozeWhile(std::function<bool()> ticksUnseen, std::function<void(std::uint32_t)> sleptThrough) {
    TicksUnseen = std::move(ticksUnseen);
    SleptThrough = std::move(sleptThrough);
}

void GameTimer::SetInterval(std::uint16_t milliseconds) {
    // The same period again must not disturb the phase of the running ticks.
    if (milliseconds == Period) {
        return;
    }
    Period = milliseconds;
    Reschedule();
}

void GameTimer::SetEnabled(bool enabled) {
    if (enabled == IsEnabled) {
        return;
    }
    IsEnabled = enabled;
    Reschedule();
}

void GameTimer::Settle() {
    const std::uint32_t due = Scheduler->Wake();
    if (due > 0 && SleptThrough) {
        SleptThrough(due);
    }
}

void GameTimer::Review() {
    // Without a SleptThrough handler Settle would drop the owed ticks, so no doze starts.
    if (IsEnabled && Period > 0 && TicksUnseen && SleptThrough && TicksUnseen()) {
        Scheduler->Doze();
    }
}

void GameTimer::Reschedule() {
    if (IsEnabled && Period > 0) {
        Scheduler->Start(Period);
    } else {
        Scheduler->Stop();
    }
}

}  // namespace brikon

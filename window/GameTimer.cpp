/*
 * Keeps a period and an enabled flag over a replaceable tick scheduler, and provides a scheduler
 * built on QTimer. A timeout goes through Tick to the game's handler and then to Review, which may
 * start a doze. Settle ends the doze and hands over the number of ticks missed, which Wake works
 * out from the due time noted in Doze.
 */
#include "window/GameTimer.h"

#include <utility>

namespace brikon {

QtTickScheduler::QtTickScheduler() {
    Timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&Timer, &QTimer::timeout, &Timer, [this] { OnTimeout(); });
}

void QtTickScheduler::OnTimeout() {
    // Back to the full period before the tick, whose handler may set a period of its own.
    if (ShortFirstTick) {
        ShortFirstTick = false;
        Timer.start(Period);
    }
    if (Tick) {
        Tick();
    }
}

void QtTickScheduler::Start(std::uint16_t milliseconds) {
    Period = std::chrono::milliseconds(milliseconds);
    ShortFirstTick = false;
    Dozing = false;
    Timer.start(Period);
}

void QtTickScheduler::Stop() {
    ShortFirstTick = false;
    Dozing = false;
    Timer.stop();
}

void QtTickScheduler::Doze() {
    // Also true during a doze, so a second call cannot overwrite the due time already noted.
    if (!Timer.isActive()) {
        return;
    }
    NextTickDue = Clock::now() + Timer.remainingTimeAsDuration();
    Timer.stop();
    Dozing = true;
}

std::uint32_t QtTickScheduler::Wake() {
    if (!Dozing) {
        return 0;
    }
    Dozing = false;
    const auto now = Clock::now();
    std::uint32_t due = 0;
    auto untilNext = std::chrono::ceil<std::chrono::milliseconds>(NextTickDue - now);
    if (now >= NextTickDue) {
        const auto late = std::chrono::floor<std::chrono::milliseconds>(now - NextTickDue);
        // With a period of 100 ms and a wake 250 ms after the due time, ticks fell due at 0, 100
        // and 200: due is 1 + 2 = 3, and the next comes in 100 - 50 = 50 ms.
        due = static_cast<std::uint32_t>(1 + late / Period);
        untilNext = Period - late % Period;
    }
    ShortFirstTick = untilNext != Period;
    Timer.start(untilNext);
    return due;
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
    // The timer runs again before the handler is called, so a period the handler sets stays in
    // force.
    const std::uint32_t due = Scheduler->Wake();
    if (due > 0 && SleptThrough) {
        SleptThrough(due);
    }
}

void GameTimer::Review() {
    // Without SleptThrough the missed ticks would be lost, so both callbacks must be set before a
    // doze.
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

#include "window/GameTimer.h"

#include <utility>

namespace brikon {

QtTickScheduler::QtTickScheduler() {
    Timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&Timer, &QTimer::timeout, &Timer, [this] {
        if (Tick) {
            Tick();
        }
    });
}

void QtTickScheduler::Start(std::uint16_t milliseconds) {
    Timer.start(milliseconds);
}

void QtTickScheduler::Stop() {
    Timer.stop();
}

GameTimer::GameTimer(std::uint16_t interval, bool enabled, std::unique_ptr<TickScheduler> scheduler)
    : Scheduler(std::move(scheduler)), Period(interval), IsEnabled(enabled) {
    Scheduler->Tick = [this] {
        if (OnTimer) {
            OnTimer();
        }
    };
    Reschedule();
}

void GameTimer::SetOnTimer(std::function<void()> handler) {
    OnTimer = std::move(handler);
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

void GameTimer::Reschedule() {
    if (IsEnabled && Period > 0) {
        Scheduler->Start(Period);
    } else {
        Scheduler->Stop();
    }
}

}  // namespace brikon

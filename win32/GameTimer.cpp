#include "win32/GameTimer.h"

#include <utility>

namespace brikon::win32 {

WindowTickScheduler::WindowTickScheduler(HWND window, UINT_PTR id) : Window(window), Id(id) {}

WindowTickScheduler::~WindowTickScheduler() {
    Stop();
}

void WindowTickScheduler::Start(std::uint16_t milliseconds) {
    // The same id again replaces the running timer: the next tick one full period from now.
    Running = SetTimer(Window, Id, milliseconds, nullptr) != 0;
}

void WindowTickScheduler::Stop() {
    if (Running) {
        KillTimer(Window, Id);
        Running = false;
    }
}

bool WindowTickScheduler::OnTimerMessage(WPARAM id) {
    if (id != Id) {
        return false;
    }
    // A WM_TIMER already waiting in the queue when the timer stopped is dropped.
    if (Running && Tick) {
        Tick();
    }
    return true;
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

void GameTimer::SetInterval(std::uint16_t milliseconds) {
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

}  // namespace brikon::win32

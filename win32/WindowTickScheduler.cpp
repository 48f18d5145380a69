#include "win32/WindowTickScheduler.h"

namespace brikon::win32 {

WindowTickScheduler::WindowTickScheduler(HWND window, UINT_PTR id) : Window(window), Id(id) {}

WindowTickScheduler::~WindowTickScheduler() {
    Stop();
}

void WindowTickScheduler::Arm(std::chrono::milliseconds firstTick) {
    // The same id again replaces the running timer: the next tick one full period from now.
    Running = SetTimer(Window, Id, static_cast<UINT>(firstTick.count()), nullptr) != 0;
    NextTickDue = Clock::now() + firstTick;
}

void WindowTickScheduler::Start(std::uint16_t milliseconds) {
    Period = std::chrono::milliseconds(milliseconds);
    ShortFirstTick = false;
    Dozing = false;
    Arm(Period);
}

void WindowTickScheduler::Stop() {
    // A dozing schedule has no timer left to kill.
    if (Running && !Dozing) {
        KillTimer(Window, Id);
    }
    Running = false;
    Dozing = false;
    ShortFirstTick = false;
}

void WindowTickScheduler::Doze() {
    if (!Running || Dozing) {
        return;
    }
    KillTimer(Window, Id);
    Dozing = true;
}

std::uint32_t WindowTickScheduler::Wake() {
    if (!Dozing) {
        return 0;
    }
    Dozing = false;
    const Waking waking = WakingAfter(Clock::now() - NextTickDue, Period);
    ShortFirstTick = waking.UntilNext != Period;
    Arm(waking.UntilNext);
    return waking.Due;
}

bool WindowTickScheduler::OnTimerMessage(WPARAM id) {
    if (id != Id) {
        return false;
    }
    // A WM_TIMER already waiting in the queue when the timer stopped or began
    // to doze is dropped: a doze counts it among the ticks it slept through.
    if (!Running || Dozing) {
        return true;
    }
    if (ShortFirstTick) {
        // Back to the full period before the tick, whose handler may set a period of its own.
        ShortFirstTick = false;
        Arm(Period);
    } else {
        // The timer goes on in its phase; the ticks a late message missed are gone.
        const auto now = Clock::now();
        do {
            NextTickDue += Period;
        } while (NextTickDue <= now);
    }
    if (Tick) {
        Tick();
    }
    return true;
}

}  // namespace brikon::win32

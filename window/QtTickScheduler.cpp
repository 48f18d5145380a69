/*
 * Calls a tick handler from a repeating timer that can doze and wake without losing its rhythm.
 * Doze notes when the next tick was due; Wake uses that to get the number of ticks to return and
 * the first interval, and OnTimeout restores the full period after a short one.
 */
#include "window/QtTickScheduler.h"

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
    if (!Timer.isActive()) {
        return;
    }
    // Read before the timer stops, as a stopped timer has no remaining time.
    NextTickDue = Clock::now() + Timer.remainingTimeAsDuration();
    Timer.stop();
    Dozing = true;
}

std::uint32_t QtTickScheduler::Wake() {
    if (!Dozing) {
        return 0;
    }
    Dozing = false;
    // Negative when woken before the tick was due.
    const Waking waking = WakingAfter(Clock::now() - NextTickDue, Period);
    ShortFirstTick = waking.UntilNext != Period;
    Timer.start(waking.UntilNext);
    return waking.Due;
}

}  // namespace brikon

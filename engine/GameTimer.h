#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace brikon {

// What actually produces the ticks: a repeating clock that can be (re)started
// with a period and stopped. Each front has its own on its toolkit's timer;
// tests put a scripted one in its place.
class TickScheduler {
public:
    virtual ~TickScheduler() = default;
    // Starts ticking every period, the first tick one full period from now;
    // a running schedule (dozing or not) is dropped.
    virtual void Start(std::uint16_t milliseconds) = 0;
    virtual void Stop() = 0;
    // Stops waking the program for the running schedule, which goes on in
    // its phase unseen; nothing happens if no schedule runs or it already dozes.
    virtual void Doze() = 0;
    // Ends a doze: returns how many ticks fell due meanwhile and ticks on in
    // the old phase, the next tick when it would have come. 0 if not dozing.
    virtual std::uint32_t Wake() = 0;
    std::function<void()> Tick{};
};

// What a dozing scheduler owes when it wakes `late` after its next tick was
// due (negative: before then): the ticks that fell due meanwhile, and how long
// until the next one, in the old phase. Both in whole milliseconds, as the
// toolkits' timers count.
struct Waking {
    std::uint32_t Due{0};
    std::chrono::milliseconds UntilNext{0};
};
Waking WakingAfter(std::chrono::steady_clock::duration late, std::chrono::milliseconds period);

// The game timer. The toolkits' timers restart on every change of period, even
// to the same one, and at 0 ms fire as fast as they can, so the period and the
// enabled flag live here and the scheduler is touched only when the ticks must
// really change: the same period keeps the phase, a new one restarts, period 0
// never ticks, enabling a disabled timer ticks one full period later.
//
// Ticks that nobody could see need not wake the program at all: while the
// doze condition holds the scheduler dozes, and Settle hands over every tick
// slept through before anything else reaches the game, so the game ends up
// exactly where the ticks one by one would have left it.
class GameTimer {
public:
    GameTimer(std::uint16_t interval, bool enabled, std::unique_ptr<TickScheduler> scheduler);
    // The scheduler's tick calls back into this object, so it stays where it was made.
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    void SetOnTimer(std::function<void()> handler);
    // While `ticksUnseen` holds the timer may sleep; `sleptThrough` then gets
    // the number of ticks it slept through, all at once.
    void SetDozeWhile(std::function<bool()> ticksUnseen, std::function<void(std::uint32_t)> sleptThrough);

    std::uint16_t Interval() const { return Period; }
    bool Enabled() const { return IsEnabled; }

    void SetInterval(std::uint16_t milliseconds);
    void SetEnabled(bool enabled);

    // Delivers the ticks slept through; call before anything else reaches the game.
    void Settle();
    // Dozes if the doze condition holds; call once the game has handled an event.
    void Review();

private:
    void Reschedule();

    std::unique_ptr<TickScheduler> Scheduler{};
    std::function<void()> OnTimer{};
    std::function<bool()> TicksUnseen{};
    std::function<void(std::uint32_t)> SleptThrough{};
    std::uint16_t Period{0};
    bool IsEnabled{false};
};

}  // namespace brikon

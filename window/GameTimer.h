#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace brikon {

// What actually produces the ticks: a repeating clock that can be (re)started
// with a period and stopped. Tests put a scripted one in its place.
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

// Ticks from a precise QTimer: the coarse kind can be 5% off at the flash periods.
class QtTickScheduler final : public TickScheduler {
public:
    QtTickScheduler();
    QtTickScheduler(const QtTickScheduler&) = delete;
    QtTickScheduler& operator=(const QtTickScheduler&) = delete;
    void Start(std::uint16_t milliseconds) override;
    void Stop() override;
    void Doze() override;
    std::uint32_t Wake() override;

private:
    using Clock = std::chrono::steady_clock;

    void OnTimeout();

    QTimer Timer{};
    std::chrono::milliseconds Period{0};
    // After a doze the first tick comes sooner than a full period.
    bool ShortFirstTick{false};
    bool Dozing{false};
    Clock::time_point NextTickDue{};
};

// The game timer. QTimer alone would restart on every setInterval and fire on
// every idle pass at 0 ms, so the period and the enabled flag live here and
// the scheduler is touched only when the ticks must really change.
//
// Ticks that nobody could see need not wake the program at all: while the
// doze condition holds the scheduler dozes, and Settle hands over every tick
// slept through before anything else reaches the game, so the game ends up
// exactly where the ticks one by one would have left it.
class GameTimer {
public:
    explicit GameTimer(std::uint16_t interval, bool enabled,
                       std::unique_ptr<TickScheduler> scheduler = std::make_unique<QtTickScheduler>());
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

#pragma once

#include <QObject>
#include <QTimer>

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
    // a running schedule is dropped.
    virtual void Start(std::uint16_t milliseconds) = 0;
    virtual void Stop() = 0;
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

private:
    QTimer Timer{};
};

// The game timer. QTimer alone would restart on every setInterval and fire on
// every idle pass at 0 ms, so the period and the enabled flag live here and
// the scheduler is touched only when the ticks must really change.
class GameTimer {
public:
    explicit GameTimer(std::uint16_t interval, bool enabled,
                       std::unique_ptr<TickScheduler> scheduler = std::make_unique<QtTickScheduler>());
    // The scheduler's tick calls back into this object, so it stays where it was made.
    GameTimer(const GameTimer&) = delete;
    GameTimer& operator=(const GameTimer&) = delete;

    void SetOnTimer(std::function<void()> handler);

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

}  // namespace brikon

#pragma once

#include "engine/GameTimer.h"

#include <QTimer>

#include <chrono>
#include <cstdint>

namespace brikon {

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

}  // namespace brikon

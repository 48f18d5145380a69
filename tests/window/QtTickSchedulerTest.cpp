#include "engine/GameTimer.h"
#include "window/QtTickScheduler.h"

#include <QElapsedTimer>
#include <QtTest/QTest>

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// The real clock, with bounds that only a wrong count or an early tick can break:
// ticks are due every 40 ms from the start, whether the scheduler slept or not.
// The first tick after the wake comes early to keep the phase; the next ones on
// the full period's schedule, or a first game after an idle start would fall
// faster than its level.
TEST(QtTickScheduler, CountsTheTicksItSleptThroughAndKeepsThePhase) {
    constexpr int Period = 40;
    QtTickScheduler scheduler;
    QElapsedTimer sinceStart;
    std::vector<qint64> tickAt;
    scheduler.Tick = [&] { tickAt.push_back(sinceStart.elapsed()); };
    EXPECT_EQ(scheduler.Wake(), 0u);
    sinceStart.start();
    scheduler.Start(Period);
    // The schedule starts somewhere up to here: a busy machine may take a while to get here.
    const qint64 started = sinceStart.elapsed();
    scheduler.Doze();
    QTest::qWait(3 * Period + Period / 2);
    EXPECT_TRUE(tickAt.empty());

    const qint64 before = sinceStart.elapsed();
    const std::uint32_t due = scheduler.Wake();
    const qint64 after = sinceStart.elapsed();
    // 1 ms either way for the rounding of the remaining time to whole milliseconds.
    EXPECT_GE(static_cast<qint64>(due), (before - started - 1) / Period);
    EXPECT_LE(static_cast<qint64>(due), (after + 1) / Period);
    EXPECT_EQ(scheduler.Wake(), 0u);

    // Each tick measured against its place in the schedule, not against the tick before: a tick
    // that a busy machine delivers late must not make the next one look early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tickAt.size() >= 3; }, 5000));
    for (std::size_t tick = 0; tick < tickAt.size(); ++tick) {
        EXPECT_GE(tickAt[tick], static_cast<qint64>(due + 1 + tick) * Period - 2) << "tick " << tick;
    }
}

// The real clock: only the order of events is looked at, never their timing.
TEST(QtTickScheduler, TicksWhileEnabledAndNeverAtPeriodZero) {
    GameTimer timer(10, true, std::make_unique<QtTickScheduler>());
    int ticks = 0;
    timer.SetOnTimer([&] { ++ticks; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));

    timer.SetInterval(0);
    const int atStop = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, atStop);

    timer.SetInterval(10);
    timer.SetEnabled(false);
    QTest::qWait(60);
    EXPECT_EQ(ticks, atStop);

    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > atStop; }, 5000));
}

}  // namespace
}  // namespace brikon::test

#include "tests/support/CaseName.h"
#include "tests/window/ScriptedScheduler.h"
#include "window/GameTimer.h"

#include <QElapsedTimer>
#include <QtTest/QTest>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// The scheduler's tick calls back into the timer by its address: a copy or a moved-from timer
// would be ticked in place of the one the form holds.
static_assert(!std::is_copy_constructible_v<GameTimer> && !std::is_copy_assignable_v<GameTimer> &&
              !std::is_move_constructible_v<GameTimer> && !std::is_move_assignable_v<GameTimer>);

struct TimerCase {
    const char* Description{};
    std::function<void(GameTimer&)> Action{};
    std::vector<std::string> SchedulerCalls{};
    bool Enabled{false};
    std::uint16_t Interval{0};
};

void PrintTo(const TimerCase& c, std::ostream* out) {
    *out << c.Description;
}

// Each case starts from a timer created enabled at 300 ms, as the form stores it.
const std::vector<TimerCase> TimerCases{
    {"the same period keeps the phase", [](GameTimer& t) { t.SetInterval(300); }, {}, true, 300},
    {"a new period restarts at once", [](GameTimer& t) { t.SetInterval(500); }, {"start 500"}, true, 500},
    {"enabling an enabled timer does nothing", [](GameTimer& t) { t.SetEnabled(true); }, {}, true, 300},
    {"disabling stops the ticks", [](GameTimer& t) { t.SetEnabled(false); }, {"stop"}, false, 300},
    {"disabling a disabled timer does nothing",
     [](GameTimer& t) {
         t.SetEnabled(false);
         t.SetEnabled(false);
     },
     {"stop"},
     false,
     300},
    {"enabling a disabled timer ticks a full period later",
     [](GameTimer& t) {
         t.SetEnabled(false);
         t.SetEnabled(true);
     },
     {"stop", "start 300"},
     true,
     300},
    {"a period set while disabled waits for the enabling",
     [](GameTimer& t) {
         t.SetEnabled(false);
         t.SetInterval(20);
         t.SetEnabled(true);
     },
     {"stop", "stop", "start 20"},
     true,
     20},
    {"period 0 never ticks while enabled", [](GameTimer& t) { t.SetInterval(0); }, {"stop"}, true, 0},
    {"enabling at period 0 still does not tick",
     [](GameTimer& t) {
         t.SetInterval(0);
         t.SetEnabled(false);
         t.SetEnabled(true);
     },
     {"stop", "stop", "stop"},
     true,
     0},
    {"leaving period 0 starts the ticks",
     [](GameTimer& t) {
         t.SetInterval(0);
         t.SetInterval(120);
     },
     {"stop", "start 120"},
     true,
     120},
};

class GameTimerRules : public ::testing::TestWithParam<TimerCase> {};

TEST_P(GameTimerRules, FollowsTheTable) {
    auto scheduler = std::make_unique<ScriptedScheduler>();
    ScriptedScheduler& log = *scheduler;
    GameTimer timer(300, true, std::move(scheduler));
    ASSERT_EQ(log.TakeLog(), std::vector<std::string>{"start 300"});

    GetParam().Action(timer);

    EXPECT_EQ(log.TakeLog(), GetParam().SchedulerCalls);
    EXPECT_EQ(timer.Enabled(), GetParam().Enabled);
    EXPECT_EQ(timer.Interval(), GetParam().Interval);
}

INSTANTIATE_TEST_SUITE_P(Table, GameTimerRules, ::testing::ValuesIn(TimerCases), CaseName{});

TEST(GameTimer, ATickHandlerThatChangesThePeriodRestartsFromThere) {
    auto scheduler = std::make_unique<ScriptedScheduler>();
    ScriptedScheduler& log = *scheduler;
    GameTimer timer(500, true, std::move(scheduler));
    int ticks = 0;
    timer.SetOnTimer([&] {
        ++ticks;
        timer.SetInterval(20);
    });
    log.TakeLog();
    ASSERT_TRUE(log.Fire());
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(log.TakeLog(), std::vector<std::string>{"start 20"});
}

struct DozeCase {
    const char* Description{};
    bool Enabled{false};
    std::uint16_t Interval{0};
    bool Unseen{false};
    bool Dozes{false};
};

void PrintTo(const DozeCase& c, std::ostream* out) {
    *out << c.Description;
}

class GameTimerDoze : public ::testing::TestWithParam<DozeCase> {};

// Only a running schedule whose ticks nobody sees may sleep.
TEST_P(GameTimerDoze, SleepsOnlyThroughUnseenTicksOfARunningSchedule) {
    auto scheduler = std::make_unique<ScriptedScheduler>();
    ScriptedScheduler& log = *scheduler;
    GameTimer timer(GetParam().Interval, GetParam().Enabled, std::move(scheduler));
    timer.SetDozeWhile([&] { return GetParam().Unseen; }, [](std::uint32_t) {});
    log.TakeLog();

    timer.Review();

    EXPECT_EQ(log.TakeLog(), GetParam().Dozes ? std::vector<std::string>{"doze"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Conditions, GameTimerDoze,
                         ::testing::Values(DozeCase{"unseen ticks", true, 500, true, true},
                                           DozeCase{"seen ticks", true, 500, false, false},
                                           DozeCase{"disabled", false, 500, true, false},
                                           DozeCase{"period zero", true, 0, true, false}),
                         CaseName{});

// The ticks slept through are handed over once, all together, at the next
// Settle; only a doze condition that holds again puts the timer back to sleep.
TEST(GameTimer, SettleHandsOverTheTicksSleptThroughOnce) {
    auto scheduler = std::make_unique<ScriptedScheduler>();
    ScriptedScheduler& log = *scheduler;
    GameTimer timer(500, true, std::move(scheduler));
    int ticks = 0;
    std::vector<std::uint32_t> handedOver;
    bool unseen = true;
    timer.SetOnTimer([&] { ++ticks; });
    timer.SetDozeWhile([&] { return unseen; }, [&](std::uint32_t count) { handedOver.push_back(count); });
    ASSERT_TRUE(log.Fire());  // a tick the timer is awake for puts it to sleep
    EXPECT_EQ(ticks, 1);
    log.TakeLog();

    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(log.Fire());
    }
    EXPECT_TRUE(handedOver.empty());
    timer.Settle();
    timer.Settle();
    EXPECT_EQ(handedOver, std::vector<std::uint32_t>{3});
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(log.TakeLog(), std::vector<std::string>{"wake 3"});

    unseen = false;
    timer.Review();
    ASSERT_TRUE(log.Fire());
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(log.TakeLog().empty());
}

// A new period or a disabling replaces the sleeping schedule.
TEST(GameTimer, ANewScheduleEndsTheSleep) {
    auto scheduler = std::make_unique<ScriptedScheduler>();
    ScriptedScheduler& log = *scheduler;
    GameTimer timer(500, true, std::move(scheduler));
    int ticks = 0;
    std::uint32_t handedOver = 0;
    timer.SetOnTimer([&] { ++ticks; });
    timer.SetDozeWhile([] { return true; }, [&](std::uint32_t count) { handedOver += count; });
    timer.Review();
    timer.SetInterval(120);
    ASSERT_TRUE(log.Fire());
    EXPECT_EQ(ticks, 1);
    timer.SetEnabled(false);
    timer.Settle();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(handedOver, 0u);
    EXPECT_EQ(log.TakeLog(), (std::vector<std::string>{"start 500", "doze", "start 120", "doze", "stop"}));
}

// The real clock, with bounds that only a wrong count or an early tick can break:
// ticks are due every 40 ms from the start, whether the scheduler slept or not.
// The first tick after the wake comes early to keep the phase; the next ones on
// the full period's schedule, or a first game after an idle start would fall
// faster than its level.
TEST(GameTimer, QtSchedulerCountsTheTicksItSleptThroughAndKeepsThePhase) {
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
TEST(GameTimer, QtSchedulerTicksWhileEnabledAndNeverAtPeriodZero) {
    GameTimer timer(10, true);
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

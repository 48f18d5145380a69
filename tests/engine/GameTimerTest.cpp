#include "engine/GameTimer.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScriptedScheduler.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// The scheduler's tick calls back into the timer by its address: a copy or a moved-from timer
// would be ticked in place of the one the form holds.
static_assert(!std::is_copy_constructible_v<GameTimer> && !std::is_copy_assignable_v<GameTimer> &&
              !std::is_move_constructible_v<GameTimer> && !std::is_move_assignable_v<GameTimer>);

// The timer as the game drives it, on the scripted scheduler's clock, noting when each tick came.
class TimerRun {
public:
    TimerRun(std::uint16_t interval, bool enabled) {
        auto scheduler = std::make_unique<ScriptedScheduler>();
        Clock = scheduler.get();
        Timer = std::make_unique<GameTimer>(interval, enabled, std::move(scheduler));
        Timer->SetOnTimer([this] {
            Ticks.push_back(Clock->Now);
            if (OnTick) {
                OnTick(*this);
            }
        });
    }
    TimerRun(const TimerRun&) = delete;
    TimerRun& operator=(const TimerRun&) = delete;

    void Wait(std::uint64_t milliseconds) { Clock->Advance(milliseconds); }

    ScriptedScheduler* Clock{nullptr};
    std::unique_ptr<GameTimer> Timer{};
    std::vector<std::uint64_t> Ticks{};
    std::function<void(TimerRun&)> OnTick{};
};

struct TimerCase {
    const char* Description{};
    std::function<void(TimerRun&)> Script{};
    std::vector<std::string> SchedulerCalls{};  // from the timer's making on
    std::vector<std::uint64_t> Ticks{};         // when they came, in milliseconds from the making
    bool Enabled{false};                        // at the end
    std::uint16_t Interval{0};                  // at the end
    std::uint16_t MadeWithInterval{300};        // as the form stores it
    bool MadeEnabled{true};
};

void PrintTo(const TimerCase& c, std::ostream* out) {
    *out << c.Description;
}

const std::vector<TimerCase> TimerCases{
    {"ticks every period from its making",
     [](TimerRun& r) { r.Wait(1000); },
     {"start 300"},
     {300, 600, 900},
     true,
     300},
    {"the same period keeps the phase",
     [](TimerRun& r) {
         r.Wait(100);
         r.Timer->SetInterval(300);
         r.Wait(500);
     },
     {"start 300"},
     {300, 600},
     true,
     300},
    {"a new period restarts at once",
     [](TimerRun& r) {
         r.Wait(100);
         r.Timer->SetInterval(500);
         r.Wait(1100);
     },
     {"start 300", "start 500"},
     {600, 1100},
     true,
     500},
    {"enabling an enabled timer does nothing",
     [](TimerRun& r) {
         r.Wait(100);
         r.Timer->SetEnabled(true);
         r.Wait(500);
     },
     {"start 300"},
     {300, 600},
     true,
     300},
    {"disabling stops the ticks",
     [](TimerRun& r) {
         r.Wait(100);
         r.Timer->SetEnabled(false);
         r.Wait(1000);
     },
     {"start 300", "stop"},
     {},
     false,
     300},
    {"disabling a disabled timer does nothing",
     [](TimerRun& r) {
         r.Timer->SetEnabled(false);
         r.Timer->SetEnabled(false);
     },
     {"start 300", "stop"},
     {},
     false,
     300},
    {"enabling a disabled timer ticks a full period later",
     [](TimerRun& r) {
         r.Wait(250);
         r.Timer->SetEnabled(false);
         r.Wait(1000);
         r.Timer->SetEnabled(true);
         r.Wait(600);
     },
     {"start 300", "stop", "start 300"},
     {1550, 1850},
     true,
     300},
    {"a period set while disabled waits for the enabling",
     [](TimerRun& r) {
         r.Timer->SetEnabled(false);
         r.Timer->SetInterval(20);
         r.Wait(100);
         r.Timer->SetEnabled(true);
         r.Wait(50);
     },
     {"start 300", "stop", "stop", "start 20"},
     {120, 140},
     true,
     20},
    {"a timer made disabled waits for the enabling",
     [](TimerRun& r) {
         r.Timer->SetInterval(100);
         r.Wait(1000);
         r.Timer->SetEnabled(true);
         r.Wait(250);
     },
     {"stop", "stop", "start 100"},
     {1100, 1200},
     true,
     100,
     500,
     false},
    {"period 0 never ticks while enabled",
     [](TimerRun& r) {
         r.Timer->SetInterval(0);
         r.Wait(5000);
     },
     {"start 300", "stop"},
     {},
     true,
     0},
    {"enabling at period 0 still does not tick",
     [](TimerRun& r) {
         r.Timer->SetInterval(0);
         r.Timer->SetEnabled(false);
         r.Timer->SetEnabled(true);
         r.Wait(1000);
     },
     {"start 300", "stop", "stop", "stop"},
     {},
     true,
     0},
    {"leaving period 0 starts the ticks",
     [](TimerRun& r) {
         r.Timer->SetInterval(0);
         r.Wait(5000);
         r.Timer->SetInterval(120);
         r.Wait(250);
     },
     {"start 300", "stop", "start 120"},
     {5120, 5240},
     true,
     120},
    // A line-clear flash: the tick handler itself sets the next period, and
    // the same one again on the tick after keeps its phase.
    {"a period set inside a tick counts from that tick",
     [](TimerRun& r) {
         r.OnTick = [](TimerRun& run) { run.Timer->SetInterval(run.Ticks.size() == 1 ? 20 : 120); };
         r.Wait(300 + 20 + 120 + 120);
     },
     {"start 300", "start 20", "start 120"},
     {300, 320, 440, 560},
     true,
     120},
};

class GameTimerRules : public testing::TestWithParam<TimerCase> {};

TEST_P(GameTimerRules, FollowsTheTable) {
    const TimerCase& c = GetParam();
    TimerRun run(c.MadeWithInterval, c.MadeEnabled);

    c.Script(run);

    EXPECT_EQ(run.Clock->TakeLog(), c.SchedulerCalls);
    EXPECT_EQ(run.Ticks, c.Ticks);
    EXPECT_EQ(run.Timer->Enabled(), c.Enabled);
    EXPECT_EQ(run.Timer->Interval(), c.Interval);
}

INSTANTIATE_TEST_SUITE_P(Table, GameTimerRules, testing::ValuesIn(TimerCases), CaseName{});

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

class GameTimerDoze : public testing::TestWithParam<DozeCase> {};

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
                         testing::Values(DozeCase{"unseen ticks", true, 500, true, true},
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

struct WakingCase {
    const char* Description{};
    std::chrono::microseconds Late{};  // after the next tick was due
    std::uint32_t Due{0};
    std::chrono::milliseconds UntilNext{0};
};

void PrintTo(const WakingCase& c, std::ostream* out) {
    *out << c.Description;
}

class SchedulerWaking : public testing::TestWithParam<WakingCase> {};

// A schedule of 100 ms: the ticks it slept through are those whose time has come, and the next
// one keeps the phase; a timer is never asked for 0 ms, which would fire at once.
TEST_P(SchedulerWaking, OwesTheTicksDueAndTheRestOfThePeriod) {
    const Waking waking = WakingAfter(GetParam().Late, std::chrono::milliseconds(100));
    EXPECT_EQ(waking.Due, GetParam().Due);
    EXPECT_EQ(waking.UntilNext, GetParam().UntilNext);
}

using namespace std::chrono_literals;

INSTANTIATE_TEST_SUITE_P(Times, SchedulerWaking,
                         testing::Values(WakingCase{"before the tick was due", -30ms, 0, 30ms},
                                         WakingCase{"less than a millisecond before the tick", -300us, 0, 1ms},
                                         WakingCase{"as the tick fell due", 0ms, 1, 100ms},
                                         WakingCase{"less than a millisecond after the tick", 400us, 1, 100ms},
                                         WakingCase{"less than a millisecond before the tick after", 99'700us, 1, 1ms},
                                         WakingCase{"between later ticks", 250ms, 3, 50ms},
                                         WakingCase{"as a later tick fell due", 200ms, 3, 100ms}),
                         CaseName{});

}  // namespace
}  // namespace brikon::test

#pragma once

#include "engine/GameTimer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brikon::test {

// Ticks only when the test says so, on a clock of its own that only the test
// moves, and logs every start, stop, doze and wake, so a test can see exactly
// when the game timer restarted its period. A start puts the next tick one
// full period on; while dozing, the ticks the clock passes only fall due, and
// Wake hands over their count, the schedule going on in its phase.
class ScriptedScheduler final : public TickScheduler {
public:
    void Start(std::uint16_t milliseconds) override {
        Log.push_back("start " + std::to_string(milliseconds));
        Running = true;
        Dozing = false;
        Due = 0;
        Period = milliseconds;
        NextTick = Now + milliseconds;
    }
    void Stop() override {
        Log.push_back("stop");
        Running = false;
        Dozing = false;
        Due = 0;
    }
    void Doze() override {
        if (Running && !Dozing) {
            Log.push_back("doze");
            Dozing = true;
        }
    }
    std::uint32_t Wake() override {
        if (!Dozing) {
            return 0;
        }
        Log.push_back("wake " + std::to_string(Due));
        Dozing = false;
        return std::exchange(Due, 0);
    }

    // Moves the clock on, delivering the ticks it passes in their order; a
    // tick may start a schedule of its own, which the rest of the way follows.
    void Advance(std::uint64_t milliseconds) {
        const std::uint64_t until = Now + milliseconds;
        while (Running && Period > 0 && NextTick <= until) {
            Now = NextTick;
            NextTick += Period;
            if (Dozing) {
                ++Due;
            } else {
                Tick();
            }
        }
        Now = until;
    }
    // The running schedule's next tick, whenever it is due; false when stopped.
    bool Fire() {
        if (!Running) {
            return false;
        }
        Advance(NextTick - Now);
        return true;
    }
    std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }

    std::vector<std::string> Log{};
    bool Running{false};
    bool Dozing{false};
    std::uint32_t Due{0};
    std::uint16_t Period{0};
    std::uint64_t Now{0};  // milliseconds since the scheduler was made
    std::uint64_t NextTick{0};
};

}  // namespace brikon::test

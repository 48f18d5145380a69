#pragma once

#include "window/GameTimer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brikon::test {

// Ticks only when the test says so, and logs every start, stop, doze and wake,
// so a test can see exactly when the game timer restarted its period. While
// dozing, a tick the test fires only falls due: Wake hands over the count.
class ScriptedScheduler final : public TickScheduler {
public:
    void Start(std::uint16_t milliseconds) override {
        Log.push_back("start " + std::to_string(milliseconds));
        Running = true;
        Dozing = false;
        Due = 0;
        Period = milliseconds;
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
    // A tick as the running schedule would deliver it; false when stopped.
    bool Fire() {
        if (!Running) {
            return false;
        }
        if (Dozing) {
            ++Due;
            return true;
        }
        Tick();
        return true;
    }
    std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }

    std::vector<std::string> Log{};
    bool Running{false};
    bool Dozing{false};
    std::uint32_t Due{0};
    std::uint16_t Period{0};
};

}  // namespace brikon::test

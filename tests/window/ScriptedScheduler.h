#pragma once

#include "window/GameTimer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brikon::test {

// Ticks only when the test says so, and logs every start and stop, so a test
// can see exactly when the game timer restarted its period.
class ScriptedScheduler final : public TickScheduler {
public:
    void Start(std::uint16_t milliseconds) override {
        Log.push_back("start " + std::to_string(milliseconds));
        Running = true;
        Period = milliseconds;
    }
    void Stop() override {
        Log.push_back("stop");
        Running = false;
    }
    // A tick as the running schedule would deliver it; false when stopped.
    bool Fire() {
        if (!Running) {
            return false;
        }
        Tick();
        return true;
    }
    std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }

    std::vector<std::string> Log{};
    bool Running{false};
    std::uint16_t Period{0};
};

}  // namespace brikon::test

#pragma once

#include "engine/GameEngine.h"
#include "engine/GameState.h"

namespace brikon::test {

// The engine's state, open for a test or a benchmark to arrange a position;
// the program itself only reads it.
struct EngineState {
    static GameState& Of(GameEngine& engine) { return engine.State; }
};

inline GameState& StateOf(GameEngine& engine) {
    return EngineState::Of(engine);
}

}  // namespace brikon::test

#pragma once

#include "engine/GameState.h"
#include "engine/GameWindow.h"
#include "engine/Keys.h"
#include "engine/Random.h"
#include "engine/SeedClock.h"

#include <cstdint>

namespace brikon {

namespace test {
struct EngineState;
}

// The rules of the game and its one state. The window derives from this class,
// so every operation below is also a method of the main window; the engine
// reaches the window only through GameWindow.
class GameEngine {
public:
    explicit GameEngine(GameWindow& window, SeedClock clock = MonotonicClockSeed);
    virtual ~GameEngine() = default;
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // The game as it stands; only the engine's own operations change it.
    const GameState& CurrentState() const { return State; }

    // The game-state steps of the main window's creation: not playing, level 1,
    // no starting rows, a reseed, the background drawn, walls and floor written,
    // the level's speed applied and the counters shown.
    void InitialiseGame();

    // Random generator.
    void ReseedRandom();
    std::uint32_t RandomBelow(std::uint32_t n);

    // Motion and locking.
    bool Move(int dx, int dy);
    bool Rotate();
    void LockPiece();

    // The settings of the next new game (the hidden settings menu).
    void SetStartLevel(std::uint8_t level);
    void SetDifficulty(std::uint8_t difficulty);

    // Counters and speed.
    void ResetCounters();
    void CreditLines(std::uint8_t n);
    void ShowCounters();
    void LevelSpeed();

    // Game flow.
    void TTimer1Timer();
    // True while a tick could change nothing anyone sees: before the first
    // game there is no piece, so a tick only moves an empty box down a row,
    // and the next new game places its piece afresh.
    bool TicksUnseen() const;
    // `count` ticks at once, leaving the state as many calls of TTimer1Timer
    // would; while TicksUnseen holds, in one step and with one redraw.
    void UnseenTicks(std::uint32_t count);
    void Createpiece();
    void SpeedButton2Click();
    void PauzaTSpeedButtonClick();

    // Line clearing.
    void SupprimeLigne();
    void FlashStep();
    void CollapseRows();

    // The key handler: one key-down event; modifiers are not looked at.
    void FormKeyDown(GameKey key);

protected:
    GameWindow& Window;

private:
    // Tests and benchmarks arrange the state directly.
    friend struct test::EngineState;

    void ClearWellForNewGame();
    void PlaceStartingRows();

    GameState State{};
    SeedClock Clock{};
    RandomGenerator Random{};
};

}  // namespace brikon

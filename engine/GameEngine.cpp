/*
 * Gives the engine its starting state and feeds its random generator with seeds read from the
 * supplied clock.
 */
#include "engine/GameEngine.h"

#include <utility>

namespace brikon {

GameEngine::GameEngine(GameWindow& window, SeedClock clock) : Window(window), Clock(std::move(clock)) {}

void GameEngine::InitialiseGame() {
    State.Playing = false;
    State.StartLevel = 1;
    State.Difficulty = 0;
    ReseedRandom();
    Window.DrawBackground();
    // Row 0, the entry row, gets no wall cells, so Move limits sideways steps there by column
    // instead.
    for (int row = FirstPlayRow; row <= FloorRow; ++row) {
        State.Grid[LeftWallColumn][row] = WallCell;
        State.Grid[RightWallColumn][row] = WallCell;
    }
    for (int column = LeftWallColumn; column <= RightWallColumn; ++column) {
        State.Grid[column][FloorRow] = WallCell;
    }
    // Reads the start level set above: level 1 with no lines gives 500 ms.
    LevelSpeed();
    ShowCounters();
}

void GameEngine::SetStartLevel(std::uint8_t level) {
    State.StartLevel = level;
}

void GameEngine::SetDifficulty(std::uint8_t difficulty) {
    State.Difficulty = difficulty;
}

void GameEngine::ReseedRandom() {
    Random.Seed = Clock();
}

std::uint32_t GameEngine::RandomBelow(std::uint32_t n) {
    return Random.RandomBelow(n);
}

}  // namespace brikon

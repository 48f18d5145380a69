#pragma once

#include "engine/GameEngine.h"
#include "engine/Shapes.h"
#include "tests/engine/FakeWindow.h"
#include "tests/support/EngineState.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brikon::test {

// The first RandomBelow(7) after a reseed with SeedOfType[t] is t, so a fixed
// clock with one of these seeds makes every piece of that type.
inline constexpr std::array<std::uint32_t, PieceTypes> SeedOfType{0, 5, 10, 14, 19, 23, 28};

using Calls = std::vector<std::string>;

// An engine after the main window's creation, on a fake window, with a clock
// fixed at seed 0 (every piece a square) unless a test swaps it.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(SeedClock clock = FixedSeed(0)) : Engine(Window, std::move(clock)) {
        Engine.InitialiseGame();
        Window.TakeCalls();
    }

    GameState& S() { return StateOf(Engine); }

    // Puts the current piece at a place without any test, as a spawn does.
    void Place(int type, int rotation, int x, int y) {
        S().PieceType = static_cast<std::uint8_t>(type);
        S().PieceRotation = static_cast<std::uint8_t>(rotation);
        S().PieceX = static_cast<std::uint8_t>(x);
        S().PieceY = static_cast<std::uint8_t>(y);
        S().PieceCells = DecodeShape(ShapeTable[type][rotation % Rotations]);
    }

    // Fills columns 1..10 of a row with a block value, leaving one column open (0: none).
    void FillRow(int row, int openColumn = 0, std::uint8_t value = 3) {
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
            S().Grid[column][row] = column == openColumn ? EmptyCell : value;
        }
    }

    PlayRow Row(int row) {
        PlayRow cells{};
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
            cells[column - FirstPlayColumn] = S().Grid[column][row];
        }
        return cells;
    }

    void SetRow(int row, const PlayRow& cells) {
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
            S().Grid[column][row] = cells[column - FirstPlayColumn];
        }
    }

    // Starts a game and forgets the calls it made.
    void NewGame() {
        Engine.SpeedButton2Click();
        Window.TakeCalls();
    }

    FakeWindow Window{};
    GameEngine Engine;
};

// A row that is not full and differs from the rows made with another base,
// easy to follow as it moves down.
inline PlayRow Marked(std::uint8_t base) {
    PlayRow cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = static_cast<std::uint8_t>(1 + (base + i) % 7);
    }
    cells[base % cells.size()] = EmptyCell;
    return cells;
}

}  // namespace brikon::test

/*
 * Moves, turns and locks the falling piece against the well's grid. Move tests the new place with
 * PlacementFree and then writes it, while Rotate writes the turned cells first and puts the old
 * ones back if they do not fit. LockPiece copies the cells into the grid without a test of its
 * own.
 */
#include "engine/GameEngine.h"
#include "engine/Placement.h"
#include "engine/Shapes.h"

#include <array>
#include <cassert>

namespace brikon {

namespace {

// The entry row has no wall cells; these column bounds keep a piece in it
// inside the playfield's columns. Types without bounds are held by the walls
// of the rows below.
struct EntryRowBounds {
    bool Restricted{false};
    std::uint8_t Lowest{0};
    std::uint8_t Highest{0};
};

constexpr std::array<EntryRowBounds, PieceTypes> EntryRowBoundsTable{{
    {false, 0, 0},  // square
    {true, 2, 7},   // L
    {true, 2, 7},   // J
    {true, 2, 7},   // S
    {true, 2, 7},   // Z
    {false, 0, 0},  // T
    {true, 2, 6},   // bar
}};

bool SidewaysBlockedInEntryRow(std::uint8_t pieceType, std::uint8_t pieceX) {
    const EntryRowBounds& bounds = EntryRowBoundsTable[pieceType];
    return bounds.Restricted && (pieceX > bounds.Highest || pieceX < bounds.Lowest);
}

}  // namespace

bool PlacementFree(const WellGrid& grid, int boxX, int boxY, const PieceFlags& cells) {
    for (int i = 0; i < BoxCells; ++i) {
        // Empty box cells may overlap a wall or leave the grid: an upright bar at boxX 0 fills
        // only column 1.
        if (cells[i] == 0) {
            continue;
        }
        const int column = boxX + i % BoxSize;
        const int row = boxY + i / BoxSize;
        if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows) {
            return false;
        }
        if (grid[column][row] != EmptyCell) {
            return false;
        }
    }
    return true;
}

bool GameEngine::Move(int dx, int dy) {
    if (!PlacementFree(State.Grid, State.PieceX + dx, State.PieceY + dy, State.PieceCells)) {
        return false;
    }
    // The column before the step is tested, so a bar at 6 may still go to 7, where its flat form
    // just reaches column 10. From there sideways steps are dropped until it falls, though the
    // result is still true.
    if (State.PieceY == EntryRow && SidewaysBlockedInEntryRow(State.PieceType, State.PieceX)) {
        dx = 0;
    }
    State.PieceX = static_cast<std::uint8_t>(State.PieceX + dx);
    State.PieceY = static_cast<std::uint8_t>(State.PieceY + dy);
    Window.Draw();
    return true;
}

bool GameEngine::Rotate() {
    const PieceFlags saved = State.PieceCells;
    // The 8-bit wrap from 255 to 0 keeps the turn order, since 256 is a multiple of 4.
    ++State.PieceRotation;
    State.PieceCells = DecodeShape(ShapeTable[State.PieceType][State.PieceRotation % Rotations]);
    if (PlacementFree(State.Grid, State.PieceX, State.PieceY, State.PieceCells)) {
        Window.Draw();
        return true;
    }
    --State.PieceRotation;
    State.PieceCells = saved;
    return false;
}

void GameEngine::LockPiece() {
    for (int i = 0; i < BoxCells; ++i) {
        if (State.PieceCells[i] == 0) {
            continue;
        }
        const int column = State.PieceX + i % BoxSize;
        const int row = State.PieceY + i / BoxSize;
        assert(column < GridColumns && row < GridRows);
        // The + 1 keeps type 0 distinct from an empty cell.
        State.Grid[column][row] = static_cast<std::uint8_t>(State.PieceType + 1);
    }
}

}  // namespace brikon

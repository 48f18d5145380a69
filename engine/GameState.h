#pragma once

#include <array>
#include <cstdint>

namespace brikon {

// The well carries its walls and floor as cells, so a collision test is one lookup per cell.
inline constexpr int GridColumns = 12;
inline constexpr int GridRows = 20;
inline constexpr int FirstPlayColumn = 1;
inline constexpr int LastPlayColumn = 10;
inline constexpr int PlayColumns = LastPlayColumn - FirstPlayColumn + 1;
inline constexpr int EntryRow = 0;
inline constexpr int FirstPlayRow = 1;
inline constexpr int LastPlayRow = 17;
inline constexpr int PlayRows = LastPlayRow - FirstPlayRow + 1;
inline constexpr int FloorRow = 18;
inline constexpr int LeftWallColumn = 0;
inline constexpr int RightWallColumn = 11;

inline constexpr std::uint8_t EmptyCell = 0;
inline constexpr std::uint8_t WallCell = 9;

inline constexpr int BoxSize = 4;
inline constexpr int BoxCells = BoxSize * BoxSize;

// Flag i is box column i mod 4, box row i div 4; one byte per flag (0 or 1).
using PieceFlags = std::array<std::uint8_t, BoxCells>;

// Column-major: the 20 cells of one column lie together, Grid[column][row].
using WellGrid = std::array<std::array<std::uint8_t, GridRows>, GridColumns>;

// A row's playfield cells, columns 1..10, as saved while the row flashes.
using PlayRow = std::array<std::uint8_t, PlayColumns>;

// Every field of one game. Widths are part of the rules: positions, types and
// counts wrap at 8 bits, Score and Lines at 16.
struct GameState {
    WellGrid Grid{};

    std::uint8_t PieceX{0};
    std::uint8_t PieceY{0};
    std::uint8_t PieceType{0};
    std::uint8_t PieceRotation{0};
    PieceFlags PieceCells{};

    std::uint8_t NextType{0};
    PieceFlags NextCells{};

    std::uint16_t Score{0};
    std::uint16_t Lines{0};
    std::uint8_t StartLevel{0};
    std::uint8_t Difficulty{0};
    bool Playing{false};

    // Random starting rows can leave every playfield row full at once, so there
    // is room for all of them, not only the four one piece can complete.
    std::uint8_t BlinkCount{0};
    std::uint8_t ClearedCount{0};
    std::array<std::uint8_t, PlayRows> ClearedRows{};
    std::array<PlayRow, PlayRows> SavedRows{};

    bool operator==(const GameState&) const = default;
};

// The level is never stored: it follows Lines and the starting level wherever it is used.
constexpr unsigned CurrentLevel(const GameState& state) {
    return state.Lines / 10u + state.StartLevel;
}

}  // namespace brikon

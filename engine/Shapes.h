#pragma once

#include "engine/GameState.h"

#include <array>
#include <cstdint>

namespace brikon {

inline constexpr int PieceTypes = 7;
inline constexpr int Rotations = 4;

// Bit 15 - i is box cell i, row by row; each rotation is a quarter turn
// counter-clockwise of the one before it.
inline constexpr std::array<std::array<std::uint16_t, Rotations>, PieceTypes> ShapeTable{{
    {0xCC00, 0xCC00, 0xCC00, 0xCC00},  // 0 square
    {0xC440, 0xE800, 0x88C0, 0x2E00},  // 1 L
    {0xC880, 0x8E00, 0x44C0, 0xE200},  // 2 J
    {0x8C40, 0x6C00, 0x8C40, 0x6C00},  // 3 S
    {0x4C80, 0xC600, 0x4C80, 0xC600},  // 4 Z
    {0x4E00, 0x4C40, 0x0E40, 0x4640},  // 5 T
    {0x4444, 0xF000, 0x4444, 0xF000},  // 6 bar
}};

constexpr PieceFlags DecodeShape(std::uint16_t mask) {
    PieceFlags flags{};
    for (int i = 0; i < BoxCells; ++i) {
        flags[i] = static_cast<std::uint8_t>((mask >> (BoxCells - 1 - i)) & 1u);
    }
    return flags;
}

}  // namespace brikon

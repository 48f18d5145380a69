#pragma once

#include "resources/generator/Colour.h"

#include <QImage>

#include <array>

namespace brikon {

inline constexpr int TileSize = 20;
inline constexpr int TileCount = 7;

// The three colours each tile is shaded from; every other shade of the tile is blended from them.
struct TileColour {
    Rgb Body = {};       // row 10, the darkest
    Rgb Highlight = {};  // row 3, the brightest
    Rgb Glow = {};       // row 16
};

inline constexpr std::array<TileColour, TileCount> TileColours = {{
    {FromHex(0x1C6AC0), FromHex(0x80D1FF), FromHex(0x62BBEA)},  // blue, the square
    {FromHex(0x20C01C), FromHex(0x98FF80), FromHex(0x7EEA62)},  // green, L
    {FromHex(0xC01C98), FromHex(0xFF80F5), FromHex(0xEA62E1)},  // magenta, J
    {FromHex(0xC02E1C), FromHex(0xFF8087), FromHex(0xEA626C)},  // red, S
    {FromHex(0x1CC098), FromHex(0x80FFCB), FromHex(0x62EAB1)},  // teal, Z
    {FromHex(0x9C9C9C), FromHex(0xD7D7D7), FromHex(0xC6C6C6)},  // grey, T
    {FromHex(0xDCC700), FromHex(0xFFF37F), FromHex(0xFFEE4D)},  // yellow, the bar
}};

// The colour of tile `tile` at an inside pixel, rows and columns 1 to 18. The logo and the icon
// sample it too, so that their blocks are the game's blocks in small.
Rgb TileShade(int tile, int row, int column);

// 20 x 20, ARGB32; the alpha is the mask, only 0 or 255.
QImage DrawTile(int tile);

}  // namespace brikon

#pragma once

#include <QImage>

#include <span>
#include <string_view>

namespace brikon {

// Glossy blocks in the tile colours, laid out by a map: one string per row, a digit k is a block
// shaded like tile k, anything else an empty cell. Neighbouring blocks share their black outline,
// so block (c, r) covers x Left + c * Pitch to Left + (c + 1) * Pitch + Outline - 1.
struct BlockGrid {
    int Left = 0;
    int Top = 0;
    int Pitch = 0;
    std::span<const std::string_view> Rows = {};
    bool RoundOuterCorners = false;  // leave out the outline pixel at corners that stick out
    int Outline = 1;                 // pixels; a wider one keeps large blocks as bold as the game's
};

void PaintBlocks(QImage& image, const BlockGrid& grid);

}  // namespace brikon

/*
 * Paints the well and the preview of the next piece straight into 32-bit pixel memory. Draw lays
 * the background down first, which wipes the previous frame, then the grid's blocks, then the
 * falling piece on top. DrawPreview clears to a flat colour instead. Both place blocks through
 * DrawTile, which does the clipping and the mask.
 */
#include "win32/WellPainter.h"

#include "engine/Shapes.h"

#include <algorithm>
#include <utility>

namespace brikon::win32 {

namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;
constexpr std::uint32_t OpaqueFrom = 128;  // alpha: a mask is all or nothing, this splits it

}  // namespace

WellPainter::WellPainter(WellPictures pictures) : Pictures(std::move(pictures)) {}

void WellPainter::DrawBackground(const PixelSurface& well) const {
    const IndexedPicture& background = Pictures.Background;
    for (int y = 0; y < std::min(well.Height, background.Height); ++y) {
        for (int x = 0; x < std::min(well.Width, background.Width); ++x) {
            // The OR fills the alpha byte, whatever the picture holds there.
            well.Bits[static_cast<std::size_t>(y) * well.Width + x] = background.At(x, y) | Opaque;
        }
    }
}

void WellPainter::Draw(const PixelSurface& well, const GameState& state) const {
    DrawBackground(well);
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
            const std::uint8_t cell = state.Grid[column][row];
            if (cell >= 1 && cell <= PieceTypes) {
                // Cells count tiles from 1 while Tiles counts from 0: a 1 at column 3, row 5 draws
                // tile 0 at (60, 100). PieceType and NextType already count from 0.
                DrawTile(well, cell - 1, CellSize * column, CellSize * row);
            }
        }
    }
    if (state.BlinkCount != 0 || state.PieceType >= PieceTypes) {
        return;
    }
    // The box is stored row by row, so the remainder gives the column and the quotient the row.
    for (int i = 0; i < BoxCells; ++i) {
        if (state.PieceCells[i] != 0) {
            DrawTile(well, state.PieceType, CellSize * (state.PieceX + i % BoxSize),
                     CellSize * (state.PieceY + i / BoxSize));
        }
    }
}

void WellPainter::DrawPreview(const PixelSurface& preview, const GameState& state) const {
    std::fill(preview.Bits, preview.Bits + static_cast<std::size_t>(preview.Width) * preview.Height, WindowColour);
    if (state.NextType >= PieceTypes) {
        return;
    }
    for (int i = 0; i < BoxCells; ++i) {
        if (state.NextCells[i] != 0) {
            DrawTile(preview, state.NextType, CellSize * (i % BoxSize), CellSize * (i / BoxSize));
        }
    }
}

void WellPainter::DrawTile(const PixelSurface& surface, int tile, int left, int top) const {
    const Picture& picture = Pictures.Tiles[static_cast<std::size_t>(tile)];
    for (int y = std::max(0, -top); y < std::min(picture.Height, surface.Height - top); ++y) {
        for (int x = std::max(0, -left); x < std::min(picture.Width, surface.Width - left); ++x) {
            const std::uint32_t pixel = picture.At(x, y);
            if ((pixel >> 24) >= OpaqueFrom) {
                surface.Bits[static_cast<std::size_t>(top + y) * surface.Width + left + x] = pixel | Opaque;
            }
        }
    }
}

}  // namespace brikon::win32

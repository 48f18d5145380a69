#include "window/WellRenderer.h"

#include <algorithm>
#include <cstring>

namespace brikon {

WellRenderer::WellRenderer(const WellPictures& pictures)
    : Background(pictures.Background.convertToFormat(QImage::Format_RGB32)) {
    for (std::size_t type = 0; type < Tiles.size(); ++type) {
        Tiles[type] = MaskedTile(pictures.Tiles[type]);
    }
}

WellFrame WellRenderer::Frame(const GameState& state) {
    WellFrame frame;
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
            const std::uint8_t cell = state.Grid[column][row];
            if (cell <= PieceTypes) {
                frame.Blocks[column][row] = cell;
            }
        }
    }
    // During a flash the piece is left out; a piece can stand wherever its box
    // is, in the entry row too, or partly beyond the surface.
    if (state.BlinkCount != 0 || state.PieceType >= PieceTypes) {
        return frame;
    }
    for (int i = 0; i < BoxCells; ++i) {
        const int column = state.PieceX + i % BoxSize;
        const int row = state.PieceY + i / BoxSize;
        if (state.PieceCells[i] != 0 && column < ShownColumns && row < ShownRows) {
            frame.Piece[column][row] = static_cast<std::uint8_t>(state.PieceType + 1);
        }
    }
    return frame;
}

void WellRenderer::DrawBackground(QImage& well) const {
    Draw(well, WellFrame{});
}

void WellRenderer::Draw(QImage& well, const GameState& state) const {
    Draw(well, Frame(state));
}

// Line by line, and each pixel of a line written once: from the top tile of
// its cell where that tile's row is opaque from edge to edge, from the
// background where the cell is empty, else from the tiles (a block's, then
// the piece's) over the background through their masks. The background
// picture is larger than the surface and covers it from its top-left corner.
void WellRenderer::Draw(QImage& well, const WellFrame& frame) const {
    const SurfacePixels pixels = PixelsOf(well);
    const auto* background = reinterpret_cast<const QRgb*>(Background.constBits());
    const qsizetype backgroundStride = Background.bytesPerLine() / qsizetype{sizeof(QRgb)};
    const int width = std::min(pixels.Width, Background.width());
    const int height = std::min(pixels.Height, Background.height());
    for (int row = 0; row * CellSize < height; ++row) {
        const CellRow cells = CellsInRow(frame, row);
        for (int y = row * CellSize; y < std::min(height, (row + 1) * CellSize); ++y) {
            DrawLine(pixels.Bits + y * pixels.Stride, background + y * backgroundStride, width, cells,
                     y - row * CellSize);
        }
    }
}

void WellRenderer::DrawLine(QRgb* line, const QRgb* background, int width, const CellRow& cells, int tileRow) const {
    const int wholeColumns = std::min(width / CellSize, ShownColumns);
    for (int column = 0; column < wholeColumns; ++column) {
        QRgb* target = line + column * CellSize;
        const QRgb* below = background + column * CellSize;
        const std::uint8_t top = cells.Top[column];
        if (top == 0) {
            std::memcpy(target, below, CellSize * sizeof(QRgb));
        } else if (Tiles[top - 1].Covers(tileRow)) {
            std::memcpy(target, Tiles[top - 1].Row(tileRow), CellSize * sizeof(QRgb));
        } else if (cells.Blocks[column] != 0 && cells.Piece[column] != 0) {
            Tiles[cells.Blocks[column] - 1].DrawRowOver(target, below, tileRow);
            Tiles[cells.Piece[column] - 1].DrawRowOver(target, target, tileRow);
        } else {
            Tiles[top - 1].DrawRowOver(target, below, tileRow);
        }
    }
    // A cell cut by the surface's right edge.
    const int rest = wholeColumns * CellSize;
    std::memcpy(line + rest, background + rest, static_cast<std::size_t>(width - rest) * sizeof(QRgb));
    if (wholeColumns < ShownColumns && rest < width) {
        for (const std::uint8_t tile : {cells.Blocks[wholeColumns], cells.Piece[wholeColumns]}) {
            if (tile != 0) {
                Tiles[tile - 1].DrawRow(line, width, rest, tileRow);
            }
        }
    }
}

WellRenderer::CellRow WellRenderer::CellsInRow(const WellFrame& frame, int row) {
    CellRow cells;
    if (row >= ShownRows) {
        return cells;
    }
    for (int column = 0; column < ShownColumns; ++column) {
        cells.Blocks[column] = frame.Blocks[column][row];
        cells.Piece[column] = frame.Piece[column][row];
        cells.Top[column] = cells.Piece[column] != 0 ? cells.Piece[column] : cells.Blocks[column];
    }
    return cells;
}

void WellRenderer::DrawPreview(QImage& preview, const GameState& state) const {
    preview.fill(WindowColour);
    if (state.NextType >= Tiles.size()) {
        return;
    }
    const SurfacePixels pixels = PixelsOf(preview);
    for (int i = 0; i < BoxCells; ++i) {
        if (state.NextCells[i] != 0) {
            Tiles[state.NextType].DrawAt(pixels, CellSize * (i % BoxSize), CellSize * (i / BoxSize));
        }
    }
}

}  // namespace brikon

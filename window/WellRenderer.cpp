#include "WellRenderer.h"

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
// its cell where that tile's row is opaque from edge to edge, otherwise from
// the background with the tiles' runs copied over it (a block's, then the
// piece's). The background picture is larger than the surface and covers it
// from its top-left corner.
void WellRenderer::Draw(QImage& well, const WellFrame& frame) const {
    const SurfacePixels pixels = PixelsOf(well);
    const auto* background = reinterpret_cast<const QRgb*>(Background.constBits());
    const qsizetype backgroundStride = Background.bytesPerLine() / qsizetype{sizeof(QRgb)};
    const int width = std::min(pixels.Width, Background.width());
    const int height = std::min(pixels.Height, Background.height());
    for (int row = 0; row * CellSize < height; ++row) {
        const CellRow cells = CellsInRow(frame, row, width);
        for (int y = row * CellSize; y < std::min(height, (row + 1) * CellSize); ++y) {
            DrawLine(pixels.Bits + y * pixels.Stride, background + y * backgroundStride, width, cells,
                     y - row * CellSize);
        }
    }
}

void WellRenderer::DrawLine(QRgb* line, const QRgb* background, int width, const CellRow& cells, int tileRow) const {
    // First each cell whole, from its top tile where that row of it is opaque
    // throughout, else from the background: a copy of fixed size, so a few moves.
    const int wholeColumns = std::min(width / CellSize, ShownColumns);
    for (int column = 0; column < wholeColumns; ++column) {
        const std::uint8_t top = cells.Top[column];
        const QRgb* source = top != 0 && Tiles[top - 1].Covers(tileRow) ? Tiles[top - 1].Row(tileRow)
                                                                         : background + column * CellSize;
        std::memcpy(line + column * CellSize, source, CellSize * sizeof(QRgb));
    }
    const int rest = wholeColumns * CellSize;
    CopyPixels(line + rest, background + rest, width - rest);
    // Then the tiles' runs where the top tile's row has gaps, or where the cell is cut by the edge.
    if (((cells.RunRows >> tileRow) & 1u) == 0) {
        return;
    }
    for (int column = 0; column < ShownColumns && column * CellSize < width; ++column) {
        const std::uint8_t top = cells.Top[column];
        if (top == 0 || (column < wholeColumns && Tiles[top - 1].Covers(tileRow))) {
            continue;
        }
        for (const std::uint8_t tile : {cells.Blocks[column], cells.Piece[column]}) {
            if (tile != 0) {
                Tiles[tile - 1].DrawRow(line, width, column * CellSize, tileRow);
            }
        }
    }
}

WellRenderer::CellRow WellRenderer::CellsInRow(const WellFrame& frame, int row, int width) const {
    CellRow cells;
    if (row >= ShownRows) {
        return cells;
    }
    for (int column = 0; column < ShownColumns; ++column) {
        cells.Blocks[column] = frame.Blocks[column][row];
        cells.Piece[column] = frame.Piece[column][row];
        const std::uint8_t top = cells.Piece[column] != 0 ? cells.Piece[column] : cells.Blocks[column];
        cells.Top[column] = top;
        if (top != 0) {
            const bool cut = (column + 1) * CellSize > width;
            cells.RunRows |= cut ? ~0u : ~Tiles[top - 1].CoveredRows();
        }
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

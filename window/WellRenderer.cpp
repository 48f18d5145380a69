#include "window/WellRenderer.h"

#include <QPainter>

namespace brikon {

namespace {

// A mask is all or nothing: a half-transparent edge pixel of a tile counts as
// opaque, so a tile draw never blends with what lies below.
QImage MaskedTile(const QImage& tile) {
    QImage masked = tile.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            constexpr int opaqueFrom = 128;
            line[x] = qAlpha(line[x]) >= opaqueFrom ? (line[x] | 0xFF000000u) : 0u;
        }
    }
    return masked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Source-over with alpha 0 or 255 is a masked copy: opaque tile pixels replace
// the surface's, transparent ones leave it as it was.
void DrawTile(QPainter& painter, const QImage& tile, int column, int row) {
    painter.drawImage(column * CellSize, row * CellSize, tile);
}

void DrawPieceBox(QPainter& painter, const QImage& tile, const PieceFlags& cells, int left, int top) {
    for (int i = 0; i < BoxCells; ++i) {
        if (cells[i] != 0) {
            DrawTile(painter, tile, left + i % BoxSize, top + i / BoxSize);
        }
    }
}

}  // namespace

WellRenderer::WellRenderer(const WellPictures& pictures)
    : Background(pictures.Background.convertToFormat(QImage::Format_RGB32)) {
    for (std::size_t type = 0; type < Tiles.size(); ++type) {
        Tiles[type] = MaskedTile(pictures.Tiles[type]);
    }
}

void WellRenderer::DrawBackground(QImage& well) const {
    QPainter painter(&well);
    PaintBackground(painter);
}

void WellRenderer::PaintBackground(QPainter& painter) const {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, Background);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void WellRenderer::Draw(QImage& well, const GameState& state) const {
    QPainter painter(&well);
    PaintBackground(painter);
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
            const std::uint8_t cell = state.Grid[column][row];
            if (cell != EmptyCell && cell <= Tiles.size()) {
                DrawTile(painter, Tiles[cell - 1], column, row);
            }
        }
    }
    if (state.BlinkCount == 0 && state.PieceType < Tiles.size()) {
        DrawPieceBox(painter, Tiles[state.PieceType], state.PieceCells, state.PieceX, state.PieceY);
    }
}

void WellRenderer::DrawPreview(QImage& preview, const GameState& state) const {
    preview.fill(WindowColour);
    if (state.NextType >= Tiles.size()) {
        return;
    }
    QPainter painter(&preview);
    DrawPieceBox(painter, Tiles[state.NextType], state.NextCells, 0, 0);
}

}  // namespace brikon

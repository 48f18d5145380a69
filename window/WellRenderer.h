#pragma once

#include "engine/GameState.h"
#include "engine/Shapes.h"
#include "forms/MainFormLayout.h"
#include "window/MaskedTile.h"

#include <QImage>
#include <QSize>

#include <array>
#include <cstdint>

namespace brikon {

inline constexpr int CellSize = MaskedTile::Size;
// The surfaces are the well's and the preview's image controls, at their size.
inline constexpr QSize SizeOf(const forms::ControlLayout& control) {
    return {control.Bounds.Width, control.Bounds.Height};
}
inline constexpr QSize WellSurfaceSize = SizeOf(forms::ControlNamed(forms::MainForm, "Image"));
inline constexpr QSize PreviewSurfaceSize = SizeOf(forms::ControlNamed(forms::MainForm, "Image1"));
inline constexpr QSize BackgroundPictureSize{240, 380};
inline constexpr QSize TilePictureSize{CellSize, CellSize};
// The preview is cleared to the window's colour, which shows around the next piece.
inline constexpr QRgb WindowColour = 0xFF000000U | *forms::MainForm.Colour;

// The cells of the grid the well surface shows, wholly or in part.
inline constexpr int ShownColumns = (WellSurfaceSize.width() + CellSize - 1) / CellSize;
inline constexpr int ShownRows = (WellSurfaceSize.height() + CellSize - 1) / CellSize;

// What one full redraw of the well shows, cell by cell: the tile of the block
// there and the tile of the piece drawn over it, each as tile number + 1 (0:
// none). Two redraws from equal frames give the same pixels.
struct WellFrame {
    using Layer = std::array<std::array<std::uint8_t, ShownRows>, ShownColumns>;
    Layer Blocks{};
    Layer Piece{};

    bool operator==(const WellFrame&) const = default;
};

// What the well is drawn from: the background picture and one tile per piece
// type, each tile's alpha being its mask (0 transparent, 255 opaque).
struct WellPictures {
    QImage Background{};
    std::array<QImage, PieceTypes> Tiles{};
};

// The pictures compiled into the program; throws when one is missing or has
// the wrong size, which would otherwise shift every cell of the well.
WellPictures LoadWellPictures();

// Full redraws from the game state into the surfaces of the well and of the
// preview. It keeps nothing between redraws and never changes the state.
// Written by hand rather than with QPainter, which draws the same full well
// two to three times slower (bench/window/RenderBench.cpp has both).
class WellRenderer {
public:
    explicit WellRenderer(const WellPictures& pictures);

    // What Draw would show for this state.
    static WellFrame Frame(const GameState& state);

    void DrawBackground(QImage& well) const;
    void Draw(QImage& well, const GameState& state) const;
    void Draw(QImage& well, const WellFrame& frame) const;
    void DrawPreview(QImage& preview, const GameState& state) const;

private:
    // One row of cells of a frame: each column's block and piece, and the one
    // of them drawn last, as tile number + 1.
    struct CellRow {
        std::array<std::uint8_t, ShownColumns> Blocks{};
        std::array<std::uint8_t, ShownColumns> Piece{};
        std::array<std::uint8_t, ShownColumns> Top{};
    };
    static CellRow CellsInRow(const WellFrame& frame, int row);
    void DrawLine(QRgb* line, const QRgb* background, int width, const CellRow& cells, int tileRow) const;

    QImage Background{};
    std::array<MaskedTile, PieceTypes> Tiles{};
};

}  // namespace brikon

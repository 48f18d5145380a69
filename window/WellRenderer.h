#pragma once

#include "engine/GameState.h"
#include "engine/Shapes.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <array>

namespace brikon {

inline constexpr int CellSize = 20;
inline constexpr QSize WellSurfaceSize{236, 376};
inline constexpr QSize PreviewSurfaceSize{60, 80};
inline constexpr QSize BackgroundPictureSize{240, 380};
inline constexpr QSize TileSize{CellSize, CellSize};
inline constexpr QRgb WindowColour = 0xFFF2F2F2;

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
class WellRenderer {
public:
    explicit WellRenderer(const WellPictures& pictures);

    void DrawBackground(QImage& well) const;
    void Draw(QImage& well, const GameState& state) const;
    void DrawPreview(QImage& preview, const GameState& state) const;

private:
    void PaintBackground(QPainter& painter) const;

    QImage Background{};
    std::array<QImage, PieceTypes> Tiles{};
};

}  // namespace brikon

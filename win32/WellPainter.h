#pragma once

#include "engine/GameState.h"
#include "win32/Pictures.h"

#include <cstdint>

namespace brikon::win32 {

// A 32-bit surface's pixels, 0xAARRGGBB, `Width` words a line, the top line first.
struct PixelSurface {
    std::uint32_t* Bits{nullptr};
    int Width{0};
    int Height{0};
};

inline constexpr int CellSize = 20;
inline constexpr std::uint32_t WindowColour = 0xFFF2F2F2;

// Full redraws of the well and of the preview from the game state, pixel by
// pixel into the DIB sections the image controls show: the tiles go through
// their masks with nothing blended, which GDI's own transparent blits do not
// promise, and the pixels come out as the Qt front's.
class WellPainter {
public:
    explicit WellPainter(WellPictures pictures);

    // The background picture from the surface's top-left corner, cut to the surface.
    void DrawBackground(const PixelSurface& well) const;
    // The background, the playfield's blocks and, outside a flash, the piece.
    void Draw(const PixelSurface& well, const GameState& state) const;
    void DrawPreview(const PixelSurface& preview, const GameState& state) const;

private:
    // Tile `tile` with its top-left corner at (left, top), clipped: where its
    // alpha is at least half the tile's pixel, elsewhere the surface stays.
    void DrawTile(const PixelSurface& surface, int tile, int left, int top) const;

    WellPictures Pictures{};
};

}  // namespace brikon::win32

#include "resources/generator/BlockGrid.h"

#include "resources/generator/Tile.h"

#include <array>
#include <stdexcept>

namespace brikon {

namespace {

constexpr int MaxInside = 11;

// Which rows and columns of a 20 x 20 tile a block samples, by the size of the block's inside.
// Small blocks keep the highlight, the body and the glow; larger ones add the rims and dark sides.
struct BlockShading {
    int Inside = 0;
    std::array<int, MaxInside> TileRows = {};
    std::array<int, MaxInside> TileColumns = {};
};

constexpr std::array<BlockShading, 6> BlockShadings = {{
    {2, {3, 10}, {9, 9}},
    {3, {3, 10, 16}, {9, 9, 17}},
    {5, {3, 6, 10, 13, 16}, {2, 9, 9, 9, 17}},
    {7, {2, 3, 6, 10, 13, 16, 18}, {1, 9, 9, 9, 9, 9, 18}},
    {8, {2, 3, 5, 8, 10, 13, 16, 18}, {1, 2, 9, 9, 9, 9, 17, 18}},
    {11, {1, 2, 3, 5, 7, 10, 12, 14, 16, 17, 18}, {1, 2, 9, 9, 9, 9, 9, 9, 9, 17, 18}},
}};

// Blocks at least as large as the tile's inside show every feature anyway: they sample its rows
// and columns 1 to 18 evenly.
constexpr int TileInside = 18;

struct Sampling {
    const BlockShading* Table = nullptr;
    int Inside = 0;

    int Row(int pixel) const { return Table != nullptr ? Table->TileRows.at(pixel) : Even(pixel); }
    int Column(int pixel) const { return Table != nullptr ? Table->TileColumns.at(pixel) : Even(pixel); }
    int Even(int pixel) const { return 1 + pixel * TileInside / Inside; }
};

Sampling SamplingFor(int inside) {
    for (const BlockShading& shading : BlockShadings) {
        if (shading.Inside == inside) {
            return {&shading, inside};
        }
    }
    if (inside < TileInside) {
        throw std::invalid_argument("no block shading for this pitch");
    }
    return {nullptr, inside};
}

int TileAt(const BlockGrid& grid, int column, int row) {
    if (row < 0 || row >= static_cast<int>(grid.Rows.size()) || column < 0 ||
        column >= static_cast<int>(grid.Rows[row].size())) {
        return -1;
    }
    const char cell = grid.Rows[row][column];
    return cell >= '0' && cell < '0' + TileCount ? cell - '0' : -1;
}

// A grid point is a corner that sticks out when only one of the four cells round it holds a block.
bool IsOuterCorner(const BlockGrid& grid, int pointColumn, int pointRow) {
    int blocks = 0;
    for (int row = pointRow - 1; row <= pointRow; ++row) {
        for (int column = pointColumn - 1; column <= pointColumn; ++column) {
            blocks += TileAt(grid, column, row) >= 0 ? 1 : 0;
        }
    }
    return blocks == 1;
}

void PaintOutline(QImage& image, const BlockGrid& grid, int column, int row) {
    const int left = grid.Left + column * grid.Pitch;
    const int top = grid.Top + row * grid.Pitch;
    for (int step = 0; step < grid.Pitch + grid.Outline; ++step) {
        for (int width = 0; width < grid.Outline; ++width) {
            for (const auto& [x, y] :
                 {std::pair{left + step, top + width}, std::pair{left + step, top + grid.Pitch + width},
                  std::pair{left + width, top + step}, std::pair{left + grid.Pitch + width, top + step}}) {
                const bool atCorner = (x - grid.Left) % grid.Pitch == 0 && (y - grid.Top) % grid.Pitch == 0;
                if (grid.RoundOuterCorners && atCorner &&
                    IsOuterCorner(grid, (x - grid.Left) / grid.Pitch, (y - grid.Top) / grid.Pitch)) {
                    continue;
                }
                image.setPixel(x, y, Black.ToQRgb());
            }
        }
    }
}

void PaintInside(QImage& image, const BlockGrid& grid, int column, int row, int tile) {
    const int inside = grid.Pitch - grid.Outline;
    const Sampling sampling = SamplingFor(inside);
    const int left = grid.Left + column * grid.Pitch + grid.Outline;
    const int top = grid.Top + row * grid.Pitch + grid.Outline;
    for (int y = 0; y < inside; ++y) {
        for (int x = 0; x < inside; ++x) {
            const Rgb shade = TileShade(tile, sampling.Row(y), sampling.Column(x));
            image.setPixel(left + x, top + y, shade.ToQRgb());
        }
    }
}

}  // namespace

void PaintBlocks(QImage& image, const BlockGrid& grid) {
    for (int row = 0; row < static_cast<int>(grid.Rows.size()); ++row) {
        for (int column = 0; column < static_cast<int>(grid.Rows[row].size()); ++column) {
            const int tile = TileAt(grid, column, row);
            if (tile >= 0) {
                PaintOutline(image, grid, column, row);
                PaintInside(image, grid, column, row, tile);
            }
        }
    }
}

}  // namespace brikon

#include "window/MaskedTile.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// A tile with a mask of holes and edges in many places, alpha around the
// half-way mark included, so that rows have several opaque runs.
QImage PatternedTile() {
    QImage tile(MaskedTile::Size, MaskedTile::Size, QImage::Format_ARGB32);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            constexpr std::array alphas{0, 127, 128, 255, 255};
            const int alpha = alphas[(x * 7 + y * 3) % alphas.size()];
            tile.setPixel(x, y, qRgba(10 * x, 10 * y, 200, alpha));
        }
    }
    return tile;
}

// What the draw must give: tile pixels of alpha 128 or more replace the
// surface's, made opaque; every other pixel keeps the surface.
QImage Expected(const QImage& ground, const QImage& tile, QPoint at) {
    QImage expected = ground.copy();
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const QPoint target = at + QPoint(x, y);
            if (expected.rect().contains(target) && qAlpha(tile.pixel(x, y)) >= 128) {
                expected.setPixel(target, tile.pixel(x, y) | 0xFF000000u);
            }
        }
    }
    return expected;
}

TEST(MaskedTileDraw, CopiesTheOpaquePixelsClippedToTheSurface) {
    const QImage tile = PatternedTile();
    const MaskedTile masked(tile);
    // Inside, and over each edge and corner of a 50 x 40 surface.
    const std::vector<QPoint> places{{5, 5}, {-7, 10}, {40, 30}, {12, -15}, {-19, -19}, {45, 35}, {60, 0}, {0, 45}};
    for (const QPoint at : places) {
        QImage surface(50, 40, QImage::Format_RGB32);
        surface.fill(0xFF336699u);
        const QImage expected = Expected(surface, tile, at);
        masked.DrawAt(PixelsOf(surface), at.x(), at.y());
        EXPECT_EQ(surface, expected) << "at " << at.x() << "," << at.y();
    }
}

TEST(MaskedTileDraw, ASurfaceOfAnotherFormatBecomesRgb32First) {
    QImage surface(30, 30, QImage::Format_ARGB32_Premultiplied);
    surface.fill(0xFF204060u);
    const QImage expected = Expected(surface.convertToFormat(QImage::Format_RGB32), PatternedTile(), {3, 4});
    MaskedTile(PatternedTile()).DrawAt(PixelsOf(surface), 3, 4);
    EXPECT_EQ(surface, expected);
}

}  // namespace
}  // namespace brikon::test

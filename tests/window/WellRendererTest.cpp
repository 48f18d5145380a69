#include "window/WellRenderer.h"

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// Pictures unlike the game's: every pixel of the background differs, and each
// tile type has its own mask, with some rows opaque from edge to edge and
// others full of holes, so that every way a line is put together is used.
WellPictures PatternedPictures() {
    WellPictures pictures;
    pictures.Background = QImage(BackgroundPictureSize, QImage::Format_RGB32);
    for (int y = 0; y < pictures.Background.height(); ++y) {
        for (int x = 0; x < pictures.Background.width(); ++x) {
            pictures.Background.setPixel(x, y, qRgb(x, y % 256, (x * y) % 256));
        }
    }
    for (int type = 0; type < PieceTypes; ++type) {
        QImage tile(TilePictureSize, QImage::Format_ARGB32);
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                const bool opaque = y % (type + 2) == 0 || (x + 2 * y + type) % 3 != 0;
                tile.setPixel(x, y, qRgba(30 * type, 10 * x, 10 * y, opaque ? 200 : 90));
            }
        }
        pictures.Tiles[type] = tile;
    }
    return pictures;
}

// The redraw as the plain rule says: the background, every block's tile over
// it, then the piece's, each pixel of a tile drawn where its alpha is at least half.
QImage Expected(const WellPictures& pictures, const WellFrame& frame) {
    QImage expected =
        pictures.Background.copy(QRect(QPoint(0, 0), WellSurfaceSize)).convertToFormat(QImage::Format_RGB32);
    for (const WellFrame::Layer* layer : {&frame.Blocks, &frame.Piece}) {
        for (int column = 0; column < ShownColumns; ++column) {
            for (int row = 0; row < ShownRows; ++row) {
                if ((*layer)[column][row] == 0) {
                    continue;
                }
                const QImage& tile = pictures.Tiles[(*layer)[column][row] - 1];
                for (int y = 0; y < CellSize; ++y) {
                    for (int x = 0; x < CellSize; ++x) {
                        const QPoint at(column * CellSize + x, row * CellSize + y);
                        if (expected.rect().contains(at) && qAlpha(tile.pixel(x, y)) >= 128) {
                            expected.setPixel(at, tile.pixel(x, y) | 0xFF000000u);
                        }
                    }
                }
            }
        }
    }
    return expected;
}

TEST(WellRedraw, IsTheBackgroundWithTheBlocksAndThenThePieceThroughTheirMasks) {
    const WellPictures pictures = PatternedPictures();
    WellFrame frame;
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
            if ((column + row) % 3 != 0) {
                frame.Blocks[column][row] = static_cast<std::uint8_t>(1 + (column * row) % PieceTypes);
            }
        }
    }
    // A piece over blocks and empty cells, in the entry row, and cut by the right and bottom edges.
    for (const auto& [column, row] : {std::pair{4, 5}, {5, 5}, {5, 6}, {6, 0}, {11, 9}, {11, 18}, {3, 18}}) {
        frame.Piece[column][row] = static_cast<std::uint8_t>(1 + (column + 2 * row) % PieceTypes);
    }
    QImage well(WellSurfaceSize, QImage::Format_RGB32);
    WellRenderer(pictures).Draw(well, frame);
    EXPECT_EQ(well, Expected(pictures, frame));
}

}  // namespace
}  // namespace brikon::test

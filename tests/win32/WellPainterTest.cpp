// The well and the preview drawn into DIB sections from the program's
// pictures, held against the pixels the pictures are described with.
#include "engine/Shapes.h"
#include "tests/support/CaseName.h"
#include "win32/FormControls.h"
#include "win32/Pictures.h"
#include "win32/WellPainter.h"

#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

namespace brikon::win32 {
namespace {

using test::CaseName;

// The colours carry a full top byte, to match what WellAt and PreviewAt return.
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Shadow = 0xFFD5D5D5;
constexpr std::uint32_t Outline = 0xFF000000;

class WellPainting : public testing::Test {
protected:
    // Pixels lie row after row from the top without padding. The top byte is forced to FF, so a
    // comparison judges only red, green and blue, whatever the drawing leaves in that byte.
    std::uint32_t WellAt(int x, int y) const { return Well.Pixels()[y * Well.Width() + x] | 0xFF000000u; }
    std::uint32_t PreviewAt(int x, int y) const { return Preview.Pixels()[y * Preview.Width() + x] | 0xFF000000u; }
    PixelSurface WellPixels() { return {Well.Pixels(), Well.Width(), Well.Height()}; }
    PixelSurface PreviewPixels() { return {Preview.Pixels(), Preview.Width(), Preview.Height()}; }

    // Must stay declared before Painter, which is built from it: members are initialised in the
    // order of their declaration.
    WellPictures Pictures{LoadWellPictures()};
    WellPainter Painter{Pictures};
    // 4 pixels narrower and lower than the 240 x 380 background picture, so each full draw also
    // has to cut the picture off at the right and the bottom.
    DibSurface Well{236, 376};
    DibSurface Preview{60, 80};
    GameState State{};
};

// The loop compares with the loaded picture; the four fixed points below then pin the picture
// itself. They mark where the white field meets its shadow: x 20 is still shadow and x 21 white, y
// 359 is white and y 360 shadow.
TEST_F(WellPainting, AnEmptyWellIsTheBackgroundPictureCutToTheSurface) {
    Painter.Draw(WellPixels(), State);
    for (int y = 0; y < Well.Height(); ++y) {
        for (int x = 0; x < Well.Width(); ++x) {
            ASSERT_EQ(WellAt(x, y), Pictures.Background.At(x, y) | 0xFF000000u) << x << ", " << y;
        }
    }
    EXPECT_EQ(WellAt(21, 0), White);
    EXPECT_EQ(WellAt(220, 359), White);
    EXPECT_EQ(WellAt(20, 100), Shadow);
    EXPECT_EQ(WellAt(100, 360), Shadow);
}

// The second draw has to bring the background back where the block was: the centre of column 5,
// row 10 is x 5 * 20 + 10 = 110, y 10 * 20 + 10 = 210.
TEST_F(WellPainting, ARedrawReplacesEveryPixel) {
    State.Grid[5][10] = 3;
    Painter.Draw(WellPixels(), State);
    State.Grid[5][10] = 0;
    Painter.Draw(WellPixels(), State);
    EXPECT_EQ(WellAt(110, 210), White);
}

struct BlockCase {
    const char* Description{};
    // One more than the piece type of the same colour, as 0 marks an empty cell: the yellow bar is
    // type 6 and value 7.
    std::uint8_t Value{};
    int Column{};
    int Row{};
    std::uint32_t Body{};    // the tile's colour at its row 10
    std::uint32_t Corner{};  // what shows at the block's top-left corner
};

void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.Description;
}

// WellPainting already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BlockTiles : public WellPainting, public testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTiles, ShowTheirTileThroughItsMask) {
    const BlockCase& block = GetParam();
    State.Grid[block.Column][block.Row] = block.Value;
    Painter.Draw(WellPixels(), State);
    const int left = CellSize * block.Column;
    const int top = CellSize * block.Row;
    EXPECT_EQ(WellAt(left + 10, top + 10), block.Body);
    EXPECT_EQ(WellAt(left + 2, top), Outline);
    EXPECT_EQ(WellAt(left + 1, top + 1), Outline);  // diagonally inside the corner: the outline bends
    EXPECT_EQ(WellAt(left, top), block.Corner);     // the masked corner shows the background
    EXPECT_EQ(WellAt(left + 19, top + 19), White);
}

// The corner colour follows from the place. Column 1 starts at x 20, which is the shadow beside
// the white field, while columns 5 and 10 start at x 100 and 200, inside the white.
INSTANTIATE_TEST_SUITE_P(Values, BlockTiles,
                         testing::Values(BlockCase{"blue square in the middle", 1, 5, 9, 0xFF1C6AC0, White},
                                         BlockCase{"yellow bar at the left wall", 7, 1, 17, 0xFFDCC700, Shadow},
                                         BlockCase{"grey T at the right wall", 6, 10, 1, 0xFF9C9C9C, White}),
                         CaseName{});

// The whole field is filled with blue blocks, so a yellow cell centre can only come from the
// piece. Its box covers columns 4 to 7 and rows 3 to 6.
TEST_F(WellPainting, ThePieceIsDrawnOverTheBlocksButNotDuringAFlash) {
    State.PieceType = 6;  // the bar, yellow
    State.PieceCells = DecodeShape(ShapeTable[6][0]);
    State.PieceX = 4;
    State.PieceY = 3;
    for (int column = 1; column <= 10; ++column) {
        for (int row = 1; row <= 17; ++row) {
            State.Grid[column][row] = 1;
        }
    }
    Painter.Draw(WellPixels(), State);
    int yellow = 0;
    for (int column = 4; column < 8; ++column) {
        for (int row = 3; row < 7; ++row) {
            yellow += WellAt(CellSize * column + 10, CellSize * row + 10) == 0xFFDCC700 ? 1 : 0;
        }
    }
    // The bar fills four of the box's 16 cells; the other twelve must leave the blocks below them
    // visible.
    EXPECT_EQ(yellow, 4);

    // With BlinkCount at 3 the same state must show blue at all 16 centres, so the piece is left
    // out altogether.
    State.BlinkCount = 3;
    Painter.Draw(WellPixels(), State);
    for (int column = 4; column < 8; ++column) {
        for (int row = 3; row < 7; ++row) {
            ASSERT_EQ(WellAt(CellSize * column + 10, CellSize * row + 10), 0xFF1C6AC0) << column << ", " << row;
        }
    }
}

// Row 0 is visible, but a value stored there in the grid must not show: the centre of column 3, at
// x 70, y 10, stays white. A piece at PieceY 0 is drawn in that same row.
TEST_F(WellPainting, TheEntryRowShowsThePieceButNeverTheGridsCells) {
    State.Grid[3][0] = 2;
    Painter.Draw(WellPixels(), State);
    EXPECT_EQ(WellAt(70, 10), White);

    State.PieceType = 0;
    State.PieceCells = DecodeShape(ShapeTable[0][0]);
    State.PieceX = 3;
    State.PieceY = 0;
    Painter.Draw(WellPixels(), State);
    for (int i = 0; i < BoxCells; ++i) {
        if (State.PieceCells[i] != 0) {
            // Cell i of the box lies in column i % BoxSize and row i / BoxSize, counted from the
            // piece's own position.
            EXPECT_EQ(WellAt(CellSize * (3 + i % BoxSize) + 10, CellSize * (i / BoxSize) + 10), 0xFF1C6AC0) << i;
        }
    }
}

struct PreviewCase {
    const char* Description{};
    std::uint8_t Type{};
    int Right{};   // the covered box: x 0..Right-1 of columns that hold cells
    int Bottom{};  // and y 0..Bottom-1
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
    *out << c.Description;
}

class PreviewShapes : public WellPainting, public testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewShapes, StandInTheTopLeftCornerOnTheWindowColour) {
    State.NextType = GetParam().Type;
    State.NextCells = DecodeShape(ShapeTable[GetParam().Type][0]);
    Painter.DrawPreview(PreviewPixels(), State);
    int tiled = 0;
    for (int i = 0; i < BoxCells; ++i) {
        const int x = CellSize * (i % BoxSize) + 10;
        const int y = CellSize * (i / BoxSize) + 10;
        // The surface is 60 wide, so the centres of the box's fourth column, at x 70, lie outside
        // it and cannot be read.
        if (x >= Preview.Width() || y >= Preview.Height()) {
            continue;
        }
        if (State.NextCells[i] != 0) {
            ++tiled;
            EXPECT_LT(x, GetParam().Right);
            EXPECT_LT(y, GetParam().Bottom);
        } else {
            EXPECT_EQ(PreviewAt(x, y), WindowColour) << "cell " << i;
        }
    }
    // Cells off the surface were not counted, so four here also proves that no part of the piece
    // is cut away.
    EXPECT_EQ(tiled, 4);
    // The far corner is no cell centre; it shows that the window colour reaches the end of the
    // surface.
    EXPECT_EQ(PreviewAt(59, 79), WindowColour);
}

// The bounds are upper limits for cell centres: 40 admits 10 and 30, the first two columns or
// rows, and 60 admits a third at 50.
INSTANTIATE_TEST_SUITE_P(Types, PreviewShapes,
                         testing::Values(PreviewCase{"square", 0, 40, 40}, PreviewCase{"T", 5, 60, 40},
                                         PreviewCase{"bar", 6, 40, 80}),
                         CaseName{});

}  // namespace
}  // namespace brikon::win32

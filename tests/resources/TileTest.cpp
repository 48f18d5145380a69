/*
 * Describes the look of a 20 by 20 tile through rules that are run for the seven tiles in turn.
 * The geometry helpers say which pixels are masked out and which are outline, by their distance
 * from the nearest edge. The fixture loads the tile of the current case as ARGB32, and the tests
 * then check mask, outline, the exact colours of three rows, and the order of brightness down the
 * middle and across the sides.
 */
#include "resources/Pictures.h"
#include "tests/resources/PictureLoading.h"
#include "tests/support/CaseName.h"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace brikon {
namespace {

constexpr int Size = 20;

struct TileCase {
    const char* Description{};
    int Tile = 0;
    QRgb Body = 0;       // row 10
    QRgb Highlight = 0;  // row 3
    QRgb Glow = 0;       // row 16
};

// Colours are written without alpha; Opaque adds it before they are compared with pixels.
constexpr std::array<TileCase, 7> TileCases = {{
    {"tile 0", 0, 0x1C6AC0, 0x80D1FF, 0x62BBEA},
    {"tile 1", 1, 0x20C01C, 0x98FF80, 0x7EEA62},
    {"tile 2", 2, 0xC01C98, 0xFF80F5, 0xEA62E1},
    {"tile 3", 3, 0xC02E1C, 0xFF8087, 0xEA626C},
    {"tile 4", 4, 0x1CC098, 0x80FFCB, 0x62EAB1},
    {"tile 5", 5, 0x9C9C9C, 0xD7D7D7, 0xC6C6C6},
    {"tile 6", 6, 0xDCC700, 0xFFF37F, 0xFFEE4D},
}};

void PrintTo(const TileCase& tile, std::ostream* out) {
    *out << tile.Description;
}

// Distance to the nearer edge, counted from 0: positions 0 and 19 give 0, 1 and 18 give 1, 9 and
// 10 give 9. This lets one rule cover all four corners.
int FromEdge(int position) {
    return std::min(position, Size - 1 - position);
}

// The corner pixel and its two neighbours along the edges, at each corner.
bool IsMaskedOut(int x, int y) {
    // At the top left, (0, 0) gives 0 and (1, 0) and (0, 1) give 1, so they are hidden; (1, 1)
    // gives 2 and stays.
    return FromEdge(x) + FromEdge(y) <= 1;
}

bool IsOutline(int x, int y) {
    // The last condition adds the pixel diagonally inside each corner, such as (1, 1), which joins
    // the two edges where the mask cuts the corner off.
    return !IsMaskedOut(x, y) && (FromEdge(x) == 0 || FromEdge(y) == 0 || (FromEdge(x) == 1 && FromEdge(y) == 1));
}

QRgb Opaque(QRgb colour) {
    return colour | 0xFF000000U;
}

class Tile : public testing::TestWithParam<TileCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used in
    // this initialiser.
    QImage Picture = LoadPicture(TilePictures.at(GetParam().Tile)).convertToFormat(QImage::Format_ARGB32);
    int BrightnessAt(int x, int y) const { return Brightness(Picture.pixel(x, y)); }
};

TEST_P(Tile, MaskHidesThreePixelsAtEachCornerAndNothingElse) {
    int hidden = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const int alpha = qAlpha(Picture.pixel(x, y));
            EXPECT_EQ(alpha, IsMaskedOut(x, y) ? 0 : 255) << x << ", " << y;
            hidden += alpha == 0 ? 1 : 0;
        }
    }
    // Three pixels at each of four corners.
    EXPECT_EQ(hidden, 12);
}

TEST_P(Tile, BlackOutlineBendsRoundTheCornersAndTheInsideHasNoBlack) {
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (!IsMaskedOut(x, y)) {
                // Compares two truths, so it fails both for an outline pixel that is not black and
                // for a black pixel inside.
                EXPECT_EQ(Picture.pixel(x, y) == Opaque(0), IsOutline(x, y)) << x << ", " << y;
            }
        }
    }
}

TEST_P(Tile, MiddleColumnsShowTheTableColours) {
    for (int x = 3; x <= 16; ++x) {
        EXPECT_EQ(Picture.pixel(x, 10), Opaque(GetParam().Body)) << "body, column " << x;
        EXPECT_EQ(Picture.pixel(x, 3), Opaque(GetParam().Highlight)) << "highlight, column " << x;
        EXPECT_EQ(Picture.pixel(x, 16), Opaque(GetParam().Glow)) << "glow, column " << x;
    }
}

TEST_P(Tile, RowsRunFromHighlightThroughBodyToBrightRims) {
    const int middle = 9;
    for (int y = 1; y <= 18; ++y) {
        // Row 3 has to be strictly the brightest of rows 1 to 18, so it is not compared with
        // itself.
        if (y != 3) {
            EXPECT_LT(BrightnessAt(middle, y), BrightnessAt(middle, 3)) << "row " << y;
        }
        // Within rows 5 to 14, row 10 has to be strictly the darkest.
        if (y != 10 && y >= 5 && y <= 14) {
            EXPECT_GT(BrightnessAt(middle, y), BrightnessAt(middle, 10)) << "row " << y;
        }
    }
    EXPECT_GT(BrightnessAt(middle, 1), BrightnessAt(middle, 10));
    EXPECT_GT(BrightnessAt(middle, 2), BrightnessAt(middle, 5));
    EXPECT_GT(BrightnessAt(middle, 4), BrightnessAt(middle, 5));
    EXPECT_GT(BrightnessAt(middle, 18), BrightnessAt(middle, 16));
    for (int y = 15; y <= 17; ++y) {
        EXPECT_GT(BrightnessAt(middle, y), BrightnessAt(middle, 14)) << "row " << y;
    }
}

TEST_P(Tile, SideColumnsAreDarkerThanTheBody) {
    for (int y = 5; y <= 14; ++y) {
        // Columns from the side inwards: 1, 2, 9 on the left and 18, 17, 9 on the right, each
        // darker than the next.
        for (const auto& [outer, inner, middle] : {std::array{1, 2, 9}, std::array{18, 17, 9}}) {
            EXPECT_LT(BrightnessAt(outer, y), BrightnessAt(inner, y)) << "row " << y;
            EXPECT_LT(BrightnessAt(inner, y), BrightnessAt(middle, y)) << "row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachTile, Tile, testing::ValuesIn(TileCases), test::CaseName{});

}  // namespace
}  // namespace brikon

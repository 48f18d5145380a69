/*
 * Checks the picture behind the playing field: a white well open at the top, a grey shadow around
 * its other three sides, and plain ground beyond. The well's bounds and the list of greys going
 * outwards are shared by the tests, which together cover the well, the straight parts of the
 * shadow, its rounded lower corners, the ground and the left-right symmetry.
 */
#include "resources/Pictures.h"
#include "tests/resources/PictureLoading.h"

#include <array>

#include <gtest/gtest.h>

namespace brikon {
namespace {

// Both bounds are inside the well: columns 21 to 220 are 200 pixels, and rows 0 to 359 are 360.
constexpr int WellLeft = 21;
constexpr int WellRight = 220;
constexpr int WellBottom = 359;

// Greys met going outwards from the white, one pixel at a time, past the shadow's end.
constexpr std::array<int, 10> OutwardGreys = {0xD5, 0xD5, 0xD5, 0xD6, 0xDA, 0xE0, 0xE7, 0xEC, 0xF0, GroundGrey};

class WellBackground : public testing::Test {
protected:
    QImage Picture = LoadPicture(WellBackgroundPicture).convertToFormat(QImage::Format_RGB32);
};

TEST_F(WellBackground, IsWhiteExactlyOverTheWell) {
    for (int y = 0; y < Picture.height(); ++y) {
        for (int x = 0; x < Picture.width(); ++x) {
            const bool inWell = x >= WellLeft && x <= WellRight && y <= WellBottom;
            // Compared as two truths, so white outside the well fails just as a missing white
            // inside does. ASSERT stops at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(GreyAt(Picture, x, y) == 0xFF, inWell) << "at " << x << ", " << y;
        }
    }
}

TEST_F(WellBackground, ShadowBesideTheWellHasTheGivenGreysOnEveryRow) {
    for (int y = 0; y <= WellBottom; ++y) {
        for (int step = 0; step < static_cast<int>(OutwardGreys.size()); ++step) {
            // Step 0 is column 20 and step 9 column 11; on the right they are columns 221 and 230.
            ASSERT_EQ(GreyAt(Picture, WellLeft - 1 - step, y), OutwardGreys[step]) << "left, row " << y;
            ASSERT_EQ(GreyAt(Picture, WellRight + 1 + step, y), OutwardGreys[step]) << "right, row " << y;
        }
    }
}

TEST_F(WellBackground, ShadowBelowTheWellHasTheGivenGreysInEveryColumn) {
    for (int x = WellLeft; x <= WellRight; ++x) {
        for (int step = 0; step < static_cast<int>(OutwardGreys.size()); ++step) {
            // Steps 0 to 9 are rows 360 to 369.
            ASSERT_EQ(GreyAt(Picture, x, WellBottom + 1 + step), OutwardGreys[step]) << "column " << x;
        }
    }
}

TEST_F(WellBackground, OutsideTheShadowIsGround) {
    for (int y = 0; y < Picture.height(); ++y) {
        for (int x = 0; x < Picture.width(); ++x) {
            // The shadow is nine pixels wide: columns 12 to 20 and 221 to 229, and rows 360 to
            // 368.
            if (x < 12 || x > 229 || y > 368) {
                ASSERT_EQ(GreyAt(Picture, x, y), GroundGrey) << "at " << x << ", " << y;
            }
        }
    }
}

// A hard corner would keep 0xD5 out to (18, 362) and the fade levels along its two arms.
TEST_F(WellBackground, LowerCornersAreRoundedAndFadeSmoothly) {
    for (const auto& [cornerX, outwardX] : {std::pair{20, -1}, std::pair{221, 1}}) {
        SCOPED_TRACE(cornerX);
        // Two pixels outwards and two down from the corner's first shadow pixel: (18, 362) on the
        // left, (223, 362) on the right.
        EXPECT_GT(GreyAt(Picture, cornerX + 2 * outwardX, WellBottom + 3), 0xD5);
        int previous = 0;
        for (int step = 0; step <= 9; ++step) {
            // Walks the diagonal away from the well, from (20, 360) to (11, 369) on the left; the
            // grey may stay level but not darken.
            const int grey = GreyAt(Picture, cornerX + step * outwardX, WellBottom + 1 + step);
            EXPECT_GE(grey, previous) << "step " << step;
            previous = grey;
        }
        EXPECT_EQ(previous, GroundGrey);
    }
}

TEST_F(WellBackground, IsGreyAndMirrorsAroundTheWellsMiddle) {
    for (int y = 0; y < Picture.height(); ++y) {
        for (int x = 0; x < Picture.width(); ++x) {
            ASSERT_NE(GreyAt(Picture, x, y), -1) << "at " << x << ", " << y;
            // The columns of a pair add up to 241, so columns 0 and 1 would mirror to 241 and 240,
            // outside a picture 240 wide, and have no partner.
            if (WellLeft + WellRight - x < Picture.width()) {
                ASSERT_EQ(Picture.pixel(x, y), Picture.pixel(WellLeft + WellRight - x, y)) << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace brikon

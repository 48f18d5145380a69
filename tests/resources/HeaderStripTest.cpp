/*
 * Checks the pixels of the header strip picture: a grey core in its last rows, a shadow fading
 * upwards into the ground colour, mirrored ends, and a join with the well background drawn below
 * it. The fixture loads both pictures in one pixel format, and GreyAt reads single pixels from
 * them.
 */
#include "resources/Pictures.h"
#include "tests/resources/PictureLoading.h"
#include "tests/support/CaseName.h"

#include <array>
#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>

namespace brikon {
namespace {

constexpr int CoreGrey = 0xD5;

// The strip stands at (10, 6) in the window and the well surface at (8, 24).
constexpr int StripToSurfaceX = 2;
// Adding these offsets turns strip coordinates into surface coordinates: 10 - 8 = 2 across and 6 -
// 24 = -18 down.
constexpr int StripToSurfaceY = -18;

class HeaderStrip : public testing::Test {
protected:
    QImage Strip = LoadPicture(HeaderStripPicture).convertToFormat(QImage::Format_RGB32);
    QImage Background = LoadPicture(WellBackgroundPicture).convertToFormat(QImage::Format_RGB32);
};

struct CoreRow {
    const char* Description{};
    int Row = 0;
    int First = 0;
    int Last = 0;
};

void PrintTo(const CoreRow& c, std::ostream* out) {
    *out << c.Description;
}

class HeaderStripCore : public HeaderStrip, public testing::WithParamInterface<CoreRow> {};

TEST_P(HeaderStripCore, GreyCoversExactlyTheGivenColumns) {
    const CoreRow& core = GetParam();
    for (int x = 0; x < Strip.width(); ++x) {
        // Works both ways: a column inside the range must have the core's grey, and one outside
        // must not.
        EXPECT_EQ(GreyAt(Strip, x, core.Row) == CoreGrey, x >= core.First && x <= core.Last) << "column " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HeaderStripCore,
                         testing::Values(CoreRow{"row 17", 17, 19, 218}, CoreRow{"row 18", 18, 17, 220},
                                         CoreRow{"row 19", 19, 17, 220}),
                         test::CaseName{});

TEST_F(HeaderStrip, FadesUpwardsToTheGround) {
    // Index 0 is row 16 and index 6 is row 10, the first that is plain ground.
    constexpr std::array<int, 11> GreysFromRow16Up = {0xD6,       0xDA,       0xE0,       0xE7,       0xEC,      0xF0,
                                                      GroundGrey, GroundGrey, GroundGrey, GroundGrey, GroundGrey};
    for (int x = 30; x <= 207; ++x) {
        for (int step = 0; step < static_cast<int>(GreysFromRow16Up.size()); ++step) {
            ASSERT_EQ(GreyAt(Strip, x, 16 - step), GreysFromRow16Up[step]) << "column " << x;
        }
    }
}

TEST_F(HeaderStrip, ShadowSpansColumns10To227AndIsGroundAbove) {
    for (int y = 0; y < Strip.height(); ++y) {
        for (int x = 0; x < Strip.width(); ++x) {
            ASSERT_NE(GreyAt(Strip, x, y), -1) << x << ", " << y;
            // Agrees with the fade above, which reaches the ground at row 10.
            if (x < 10 || x > 227 || y <= 10) {
                ASSERT_EQ(GreyAt(Strip, x, y), GroundGrey) << x << ", " << y;
            }
        }
    }
    EXPECT_LT(GreyAt(Strip, 10, 19), GroundGrey);
    EXPECT_LT(GreyAt(Strip, 227, 19), GroundGrey);
}

TEST_F(HeaderStrip, EndsAreRoundedAlike) {
    // Column 18 is the last one before the core starts in row 17, and column 16 the last before it
    // in row 18.
    EXPECT_GT(GreyAt(Strip, 18, 17), CoreGrey);
    EXPECT_GT(GreyAt(Strip, 16, 18), CoreGrey);
    for (int y = 0; y < Strip.height(); ++y) {
        for (int x = 0; x <= 237; ++x) {
            // Mirrors around the middle between columns 118 and 119, so 10 pairs with 227.
            ASSERT_EQ(Strip.pixel(x, y), Strip.pixel(237 - x, y)) << x << ", " << y;
        }
    }
}

// Where the strip's last row meets the background's first visible row, the shadow beside the
// white must run on with the same extent and no visible step.
TEST_F(HeaderStrip, MeetsTheBackgroundsShadowWithoutASeam) {
    const int stripRow = 19;
    // Strip row 19 lies on surface row 19 - 18 = 1, so the row visible right below it is 2.
    const int surfaceRow = stripRow + StripToSurfaceY + 1;
    for (int x = 0; x < Strip.width() - StripToSurfaceX; ++x) {
        const int above = GreyAt(Strip, x, stripRow);
        const int below = GreyAt(Background, x + StripToSurfaceX, surfaceRow);
        // White belongs to the inside of the well, where there is no shadow to continue.
        if (below == 0xFF) {
            continue;
        }
        // Shadow must start and stop at the same columns, even where the greys differ by only 1 or
        // 2.
        EXPECT_EQ(above == GroundGrey, below == GroundGrey) << "strip column " << x;
        EXPECT_LE(std::abs(above - below), 2) << "strip column " << x;
    }
}

}  // namespace
}  // namespace brikon

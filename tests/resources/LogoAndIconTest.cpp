/*
 * Compares the logo and the icon pictures with exact colours, pixel by pixel. Pictures come
 * through LoadPicture or, for the large icons, from files in the resources folder, and are
 * converted to a known 32-bit format before any pixel is read. BodiesShown tells which tile
 * colours occur in a picture, and ExpectTheWellScene holds both kinds of icon to the same
 * expectations.
 */
#include "resources/Pictures.h"
#include "tests/resources/PictureLoading.h"

#include <array>
#include <set>

#include <gtest/gtest.h>

namespace brikon {
namespace {

// The same values as the Body column in TileTest.cpp. They carry no alpha bits, so they need
// 0xFF000000 added before they can equal a pixel.
constexpr std::array<QRgb, 7> TileBodies = {0x1C6AC0, 0x20C01C, 0xC01C98, 0xC02E1C, 0x1CC098, 0x9C9C9C, 0xDCC700};
constexpr QRgb White = 0xFFFFFFFF;

// A colour counts once however many pixels have it, and only on an exact match: a shade one step
// off is not found.
std::set<QRgb> BodiesShown(const QImage& image) {
    std::set<QRgb> shown;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            for (const QRgb body : TileBodies) {
                if (image.pixel(x, y) == (body | 0xFF000000U)) {
                    shown.insert(body);
                }
            }
        }
    }
    return shown;
}

TEST(Logo, IsShownTransparentByItsWhiteBottomLeftPixel) {
    // RGB32 has no transparency, so pixel() reports alpha 0xFF and the comparison with White is
    // one of colour alone.
    const QImage logo = LoadPicture(LogoPicture).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(logo.pixel(0, logo.height() - 1), White);
}

// The "RIKON" label starts 33 pixels right of the logo and paints its own background over it.
TEST(Logo, LetterKeepsLeftOfTheLabelAndUsesTheTileColours) {
    const QImage logo = LoadPicture(LogoPicture).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 33; x < logo.width(); ++x) {
            ASSERT_EQ(logo.pixel(x, y), White) << x << ", " << y;
        }
    }
    EXPECT_GE(BodiesShown(logo).size(), 5U);
    EXPECT_EQ(logo.pixel(0, 25), 0xFF000000U) << "the outline of the letter's stem";
}

void ExpectTheWellScene(const QImage& icon) {
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(icon.width() - 1, 0)), 0);
    EXPECT_GE(BodiesShown(icon).size(), 4U);
    bool whiteWell = false;
    // One white pixel in the lower half of the centre column is enough, since blocks may cover the
    // rest of it.
    for (int y = icon.height() / 2; y < icon.height(); ++y) {
        whiteWell = whiteWell || icon.pixel(icon.width() / 2, y) == White;
    }
    EXPECT_TRUE(whiteWell);
}

TEST(Icon, EverySizeShowsColouredBlocksInAWhiteWellOnATransparentSurround) {
    for (const char* path : IconPictures) {
        SCOPED_TRACE(path);
        ExpectTheWellScene(LoadPicture(path).convertToFormat(QImage::Format_ARGB32));
    }
    for (std::size_t index = 0; index < LargeIconFiles.size(); ++index) {
        SCOPED_TRACE(LargeIconFiles[index]);
        const QImage icon(QStringLiteral(BRIKON_RESOURCES_DIR "/") + QString::fromLatin1(LargeIconFiles[index]));
        // A file that does not load gives an empty size, so this stops the test before pixels are
        // read from it.
        ASSERT_EQ(icon.size(), QSize(LargeIconSizes[index], LargeIconSizes[index]));
        ExpectTheWellScene(icon.convertToFormat(QImage::Format_ARGB32));
    }
}

}  // namespace
}  // namespace brikon

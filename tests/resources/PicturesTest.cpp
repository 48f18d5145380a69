/*
 * Checks that the named pictures are compiled in with the expected size and kind of pixels.
 * AllPictures builds the table of cases from three fixed rows and the tile and icon lists, and the
 * one parameterised test runs once for each row.
 */
#include "resources/Pictures.h"
#include "tests/resources/PictureLoading.h"
#include "tests/support/CaseName.h"

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace brikon {
namespace {

// One row per named picture; a picture is described by its own path.
struct PictureCase {
    const char* Description{};
    const char* Path = nullptr;
    int Width = 0;
    int Height = 0;
    bool Alpha = false;  // 32-bit with a mask or transparency rather than 24-bit
};

// GoogleTest finds this by argument-dependent lookup and prints the path instead of the bytes of
// the struct.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.Description;
}

std::vector<PictureCase> AllPictures() {
    std::vector<PictureCase> cases = {
        {WellBackgroundPicture, WellBackgroundPicture, 240, 380, false},
        {HeaderStripPicture, HeaderStripPicture, 240, 20, false},
        {LogoPicture, LogoPicture, 50, 50, false},
    };
    for (const char* tile : TilePictures) {
        cases.push_back({tile, tile, 20, 20, true});
    }
    // IconPictures and IconSizes run in parallel: the same index gives a path and the side of its
    // square.
    for (std::size_t index = 0; index < IconPictures.size(); ++index) {
        cases.push_back({IconPictures[index], IconPictures[index], IconSizes[index], IconSizes[index], true});
    }
    return cases;
}

class Pictures : public testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, AreCompiledInWithTheirSizeAndKind) {
    const PictureCase& picture = GetParam();
    const QImage image = LoadPicture(picture.Path);
    EXPECT_EQ(image.width(), picture.Width);
    EXPECT_EQ(image.height(), picture.Height);
    // Asked of the picture as loaded, because a conversion to another format would change the
    // answer.
    EXPECT_EQ(image.hasAlphaChannel(), picture.Alpha);
}

INSTANTIATE_TEST_SUITE_P(EveryNamedPicture, Pictures, testing::ValuesIn(AllPictures()), test::CaseName{});

}  // namespace
}  // namespace brikon

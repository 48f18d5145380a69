#include <gtest/gtest.h>

#include <vector>

#include "resources/Pictures.h"
#include "tests/resources/PictureLoading.h"

namespace brikon {
namespace {

struct PictureCase {
    const char* Path = nullptr;
    int Width = 0;
    int Height = 0;
    bool Alpha = false;  // 32-bit with a mask or transparency rather than 24-bit
};

std::vector<PictureCase> AllPictures() {
    std::vector<PictureCase> cases = {
        {WellBackgroundPicture, 240, 380, false},
        {HeaderStripPicture, 240, 20, false},
        {LogoPicture, 50, 50, false},
    };
    for (const char* tile : TilePictures) {
        cases.push_back({tile, 20, 20, true});
    }
    for (std::size_t index = 0; index < IconPictures.size(); ++index) {
        cases.push_back({IconPictures[index], IconSizes[index], IconSizes[index], true});
    }
    return cases;
}

TEST(Pictures, EveryNamedPictureIsCompiledInWithItsSizeAndKind) {
    for (const PictureCase& picture : AllPictures()) {
        SCOPED_TRACE(picture.Path);
        const QImage image = LoadPicture(picture.Path);
        EXPECT_EQ(image.width(), picture.Width);
        EXPECT_EQ(image.height(), picture.Height);
        EXPECT_EQ(image.hasAlphaChannel(), picture.Alpha);
    }
}

}  // namespace
}  // namespace brikon

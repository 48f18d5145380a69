// The pictures as the program reads them from its resources, whatever form
// they are carried in, and the run-length decoder behind the smaller form.
#include "tests/support/CaseName.h"
#include "win32/PictureIds.h"
#include "win32/Pictures.h"

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace brikon::win32 {
namespace {

using test::CaseName;

// The plain copy of a picture lies 1000 above its own id, so one LoadPicture call reads either
// form. Tile 6, at BRIKON_TILE_BITMAP + 6, is compared with BRIKON_TILE_BITMAP + 1006.
constexpr int ReferenceOf(int id) {
    return 1000 + id;  // ReferencePictures.rc
}

struct PictureCase {
    const char* Description{};
    int Id{};
    int Width{};
    int Height{};
};

// GoogleTest prints a parameter through this operator; without it a failure would show the bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const PictureCase& picture) {
    return out << picture.Description;
}

// The sizes must be the pictures' exact ones, since LoadPicture is expected to throw on others.
// The tiles have consecutive ids, and the two listed here are tile 0 and the one 6 further on.
const PictureCase PictureCases[] = {
    {"well background", BRIKON_WELL_BACKGROUND_BITMAP, 240, 380},
    {"header strip", BRIKON_HEADER_STRIP_BITMAP, 240, 20},
    {"logo", BRIKON_LOGO_BITMAP, 50, 50},
    {"tile 0", BRIKON_TILE_BITMAP, 20, 20},
    {"tile 6", BRIKON_TILE_BITMAP + 6, 20, 20},
};

class ProgramPictures : public testing::TestWithParam<PictureCase> {};

TEST_P(ProgramPictures, HaveEveryPixelOfThePlainBitmap) {
    const PictureCase& picture = GetParam();
    const Picture carried = LoadPicture(picture.Id, picture.Width, picture.Height);
    const Picture plain = LoadPicture(ReferenceOf(picture.Id), picture.Width, picture.Height);
    // An assertion, so that pictures with different pixel counts end the test before the loop
    // compares them.
    ASSERT_EQ(carried.Pixels.size(), plain.Pixels.size());
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            // Stops at the first wrong pixel; the well background alone could otherwise report 240
            // * 380 = 91200 failures.
            ASSERT_EQ(carried.At(x, y), plain.At(x, y)) << x << ", " << y;
        }
    }
}

// One side is changed at a time, the width up and the height down, so a loader that checks only
// one of them fails here.
TEST_P(ProgramPictures, OfAnotherSizeAreRefused) {
    const PictureCase& picture = GetParam();
    EXPECT_THROW(LoadPicture(picture.Id, picture.Width + 1, picture.Height), std::runtime_error);
    EXPECT_THROW(LoadPicture(picture.Id, picture.Width, picture.Height - 1), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ProgramPictures, testing::ValuesIn(PictureCases), CaseName{});

TEST(ProgramPicture, ThatIsMissingIsRefused) {
    EXPECT_THROW(LoadPicture(4321, 20, 20), std::runtime_error);
    EXPECT_THROW(LoadIndexedPicture(4321, 20, 20), std::runtime_error);
}

TEST(ProgramPicture, TheWellBackgroundKeptIndexedHasEveryPixel) {
    const IndexedPicture indexed = LoadIndexedPicture(BRIKON_WELL_BACKGROUND_BITMAP, 240, 380);
    const Picture plain = LoadPicture(ReferenceOf(BRIKON_WELL_BACKGROUND_BITMAP), 240, 380);
    for (int y = 0; y < 380; ++y) {
        for (int x = 0; x < 240; ++x) {
            ASSERT_EQ(indexed.At(x, y), plain.At(x, y)) << x << ", " << y;
        }
    }
}

TEST(ProgramPicture, WithAnAlphaMaskCannotBeKeptIndexed) {
    EXPECT_THROW(LoadIndexedPicture(BRIKON_TILE_BITMAP, 20, 20), std::runtime_error);
}

// Pictures of 4 x 3; the decoder hands the lines over bottom line first.
struct Rle8Case {
    const char* Description{};
    std::vector<std::uint8_t> Codes{};
    std::vector<std::uint8_t> Indices{};
};

std::ostream& operator<<(std::ostream& out, const Rle8Case& codes) {
    return out << codes.Description;
}

const Rle8Case Rle8Cases[] = {
    {"runs and line ends",
     {2, 5, 2, 6, 0, 0, 4, 7, 0, 0, 1, 1, 3, 2, 0, 1},
     {5, 5, 6, 6, 7, 7, 7, 7, 1, 2, 2, 2}},
    {"indices as they stand, an odd count padded",
     {0, 3, 9, 8, 7, 0, 1, 4, 0, 0, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1},
     {9, 8, 7, 4, 0, 0, 0, 0, 1, 2, 3, 4}},
    {"a move leaves the pixels it skips at 0",
     {1, 3, 0, 2, 2, 2, 1, 5, 0, 1},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
    {"the end comes early", {4, 1, 0, 1}, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
};

class Rle8Decoding : public testing::TestWithParam<Rle8Case> {};

TEST_P(Rle8Decoding, FillsThePictureLineByLine) {
    EXPECT_EQ(DecodeRle8(GetParam().Codes, 4, 3), GetParam().Indices);
}

INSTANTIATE_TEST_SUITE_P(Codes, Rle8Decoding, testing::ValuesIn(Rle8Cases), CaseName{});

// The expected indices stay empty because the decoder has to throw before it returns a picture.
const Rle8Case BrokenRle8Cases[] = {
    {"a run past the right edge", {5, 1, 0, 1}, {}},
    {"indices as they stand past the right edge", {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}, {}},
    {"a line past the top", {0, 0, 0, 0, 0, 0, 1, 1, 0, 1}, {}},
    {"a move past the top", {0, 2, 0, 3, 1, 1, 0, 1}, {}},
    {"no end", {4, 1, 4, 2}, {}},
    {"a run without its index", {4}, {}},
    {"a move without its distance", {0, 2, 1}, {}},
    {"indices as they stand cut short", {0, 4, 1, 2}, {}},
    {"no codes at all", {}, {}},
};

class BrokenRle8 : public testing::TestWithParam<Rle8Case> {};

TEST_P(BrokenRle8, IsRefusedWithoutWritingPastThePicture) {
    EXPECT_THROW(DecodeRle8(GetParam().Codes, 4, 3), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Codes, BrokenRle8, testing::ValuesIn(BrokenRle8Cases), CaseName{});

}  // namespace
}  // namespace brikon::win32

/*
 * Reads the program's icon file in two ways. SetUp parses the directory at its start by hand into
 * Entries, which the first test compares with the wanted sizes and colour depths. The second test
 * lets Qt decode the images and compares their pixels with the PNG icons, using Entries to know
 * the size and depth of each.
 */
#include "resources/Pictures.h"
#include "tests/resources/PictureLoading.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace brikon {
namespace {

struct IconEntry {
    int Size = 0;
    int BitCount = 0;
    std::uint32_t Length = 0;
    std::uint32_t Offset = 0;
};

// Goes from the last byte to the first, so bytes 20 01 give 0x01 << 8 | 0x20 = 288. The length may
// be at most 4.
std::uint32_t ReadLittleEndian(const QByteArray& bytes, int at, int length) {
    std::uint32_t value = 0;
    for (int index = length - 1; index >= 0; --index) {
        // The cast keeps a byte such as 0x80 from being sign-extended, which would set the upper
        // bits of the value.
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + index));
    }
    return value;
}

class IconFile : public testing::Test {
protected:
    void SetUp() override {
        QFile file(QStringLiteral(BRIKON_RESOURCES_DIR "/") + QString::fromLatin1(IconFileName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
        Bytes = file.readAll();
        ASSERT_GE(Bytes.size(), 6);
        const int count = static_cast<int>(ReadLittleEndian(Bytes, 4, 2));
        // The directory, a 6-byte header and 16 bytes per image, must be complete before the loop
        // indexes into it.
        ASSERT_GE(Bytes.size(), 6 + 16 * count);
        for (int index = 0; index < count; ++index) {
            const int at = 6 + 16 * index;
            const int size = static_cast<std::uint8_t>(Bytes.at(at));
            // The size is stored in one byte, which cannot hold 256, so 0 stands for it.
            Entries.push_back({size == 0 ? 256 : size, static_cast<int>(ReadLittleEndian(Bytes, at + 6, 2)),
                               ReadLittleEndian(Bytes, at + 8, 4), ReadLittleEndian(Bytes, at + 12, 4)});
        }
    }

    QByteArray Bytes = {};
    std::vector<IconEntry> Entries = {};
};

TEST_F(IconFile, HoldsEverySizeIn16And256ColoursAndInFullColour) {
    EXPECT_EQ(ReadLittleEndian(Bytes, 0, 2), 0U);
    EXPECT_EQ(ReadLittleEndian(Bytes, 2, 2), 1U) << "type: icon";
    std::set<std::pair<int, int>> found;
    for (const IconEntry& entry : Entries) {
        found.insert({entry.Size, entry.BitCount});
        // Added in 64 bits, because a 32-bit sum could wrap round to a small number and pass.
        EXPECT_LE(static_cast<qint64>(entry.Offset) + entry.Length, Bytes.size()) << "entry runs past the file";
    }
    std::set<std::pair<int, int>> wanted;
    for (const int size : IconSizes) {
        for (const int bitCount : {4, 8, 32}) {
            wanted.insert({size, bitCount});
        }
    }
    EXPECT_EQ(found, wanted);
    // The set hides duplicates, so the count catches an image listed twice.
    EXPECT_EQ(Entries.size(), wanted.size());
}

// Read back by Qt's own icon reader: the full-colour images are the PNG icons, and the palette
// images are transparent where those are less than half opaque.
TEST_F(IconFile, DecodesToTheIconPictures) {
    QBuffer buffer(&Bytes);
    QImageReader reader(&buffer, "ico");
    if (!reader.canRead()) {
        GTEST_SKIP() << "Qt's ico image plugin is not installed";
    }
    std::map<int, QImage> pngs;
    for (std::size_t index = 0; index < IconSizes.size(); ++index) {
        // IconSizes and IconPictures are parallel: the same index gives a size and its picture.
        pngs[IconSizes[index]] = LoadPicture(IconPictures[index]).convertToFormat(QImage::Format_ARGB32);
    }
    // Needed because the loop uses one index for both the reader's images and Entries.
    ASSERT_EQ(reader.imageCount(), static_cast<int>(Entries.size()));
    for (int index = 0; index < reader.imageCount(); ++index) {
        SCOPED_TRACE(testing::Message() << "entry " << index);
        ASSERT_TRUE(reader.jumpToImage(index));
        const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32);
        const IconEntry& entry = Entries.at(index);
        const QImage& png = pngs.at(entry.Size);
        ASSERT_EQ(decoded.size(), png.size());
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                if (entry.BitCount == 32) {
                    ASSERT_EQ(decoded.pixel(x, y), png.pixel(x, y)) << x << ", " << y;
                } else {
                    // Only full transparency is compared, not colour: alpha 127 in the PNG must be
                    // transparent here, 128 must not.
                    ASSERT_EQ(qAlpha(decoded.pixel(x, y)) == 0, qAlpha(png.pixel(x, y)) < 128) << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace brikon

/*
 * Packs images into one Windows icon file, each at 4, 8 and 32 bits per pixel. The directory is
 * written while the bitmaps are encoded, because an entry holds its bitmap's size and file offset;
 * the bitmaps are then appended in the same order. Each bitmap is a header, a palette at the two
 * lower depths, the colour rows and the mask. The header, palette and directory are appended field
 * by field, low byte first, whereas pixels are set in rows already sized and zeroed.
 */
#include "resources/generator/IconFile.h"

#include "resources/generator/Colour.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace brikon {

namespace {

// The 16 colours every Windows display has shown since VGA.
constexpr std::array<std::uint32_t, 16> SixteenColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

constexpr int CubeSteps = 6;
constexpr int CubeStepSize = 51;
// 256 - 216 = 40, so cube and ramp together fill an 8-bit palette exactly.
constexpr int GreyRampLength = 256 - CubeSteps * CubeSteps * CubeSteps;

// A 6 x 6 x 6 colour cube and a ramp of the greys between its own, fixed so the file never
// depends on a quantiser's choices.
std::vector<Rgb> TwoHundredFiftySixColours() {
    std::vector<Rgb> palette;
    for (int red = 0; red < CubeSteps; ++red) {
        for (int green = 0; green < CubeSteps; ++green) {
            for (int blue = 0; blue < CubeSteps; ++blue) {
                palette.push_back({static_cast<std::uint8_t>(red * CubeStepSize),
                                   static_cast<std::uint8_t>(green * CubeStepSize),
                                   static_cast<std::uint8_t>(blue * CubeStepSize)});
            }
        }
    }
    for (int step = 1; step <= GreyRampLength; ++step) {
        // Dividing by 41 keeps out black and white, which the cube already has: step 1 gives 6 and
        // step 40 gives 248.
        palette.push_back(Grey(static_cast<std::uint8_t>(step * 255 / (GreyRampLength + 1))));
    }
    return palette;
}

std::vector<Rgb> PaletteFor(int bitCount) {
    if (bitCount == 8) {
        return TwoHundredFiftySixColours();
    }
    std::vector<Rgb> palette;
    for (const std::uint32_t hex : SixteenColours) {
        palette.push_back(FromHex(hex));
    }
    return palette;
}

// Compares squared RGB distances and ignores alpha. On a tie the earlier entry wins, so the result
// is repeatable.
std::uint8_t NearestIndex(const std::vector<Rgb>& palette, QRgb pixel) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int index = 0; index < static_cast<int>(palette.size()); ++index) {
        const int red = qRed(pixel) - palette[index].Red;
        const int green = qGreen(pixel) - palette[index].Green;
        const int blue = qBlue(pixel) - palette[index].Blue;
        const int distance = red * red + green * green + blue * blue;
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

void PutU16(QByteArray& bytes, std::uint32_t value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(QByteArray& bytes, std::uint32_t value) {
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

// Rows are padded to a multiple of four bytes: 24 pixels take 12 bytes at 4 bits, and at 1 bit
// their 3 bytes become 4.
int RowBytes(int width, int bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

// Shared by the colour index and the mask, so both agree on which pixels are transparent.
constexpr int OpaqueFrom = 128;
constexpr int BitmapInfoHeaderSize = 40;
constexpr int UnusedHeaderFields = 4;  // resolution and palette counts, all 0

void PutHeader(QByteArray& bytes, const QImage& image, int bitCount) {
    const int height = image.height();
    PutU32(bytes, BitmapInfoHeaderSize);
    PutU32(bytes, image.width());
    PutU32(bytes, 2 * height);  // colour and mask together
    PutU16(bytes, 1);
    PutU16(bytes, bitCount);
    PutU32(bytes, 0);
    // Counts colour and mask rows, without header or palette: 16 x 16 at 4 bits is (8 + 4) * 16 =
    // 192.
    PutU32(bytes, (RowBytes(image.width(), bitCount) + RowBytes(image.width(), 1)) * height);
    for (int field = 0; field < UnusedHeaderFields; ++field) {
        PutU32(bytes, 0);
    }
}

// Entries are four bytes, blue first, the last one reserved. The 32-bit depth passes an empty
// palette and writes nothing.
void PutPalette(QByteArray& bytes, const std::vector<Rgb>& palette) {
    for (const Rgb& colour : palette) {
        bytes.append(static_cast<char>(colour.Blue));
        bytes.append(static_cast<char>(colour.Green));
        bytes.append(static_cast<char>(colour.Red));
        bytes.append('\0');
    }
}

void PutColourPixel(QByteArray& row, int x, QRgb pixel, int bitCount, const std::vector<Rgb>& palette) {
    if (bitCount == 32) {
        row[4 * x] = static_cast<char>(qBlue(pixel));
        row[4 * x + 1] = static_cast<char>(qGreen(pixel));
        row[4 * x + 2] = static_cast<char>(qRed(pixel));
        row[4 * x + 3] = static_cast<char>(qAlpha(pixel));
        return;
    }
    // Index 0 is black in both palettes. Windows combines a masked pixel's colour with the screen
    // by XOR, so only black leaves the background unchanged.
    const std::uint8_t index = qAlpha(pixel) < OpaqueFrom ? 0 : NearestIndex(palette, pixel);
    if (bitCount == 8) {
        row[x] = static_cast<char>(index);
    } else {
        // Two pixels share a byte, the left one in the high half: indexes 9 and 15 give 0x9F. The
        // OR relies on the row starting zeroed.
        row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
    }
}

// Bitmap rows run bottom-up; the colour rows come first, then the 1-bit mask, set where transparent.
QByteArray EncodeBitmap(const QImage& image, int bitCount) {
    const std::vector<Rgb> palette = bitCount == 32 ? std::vector<Rgb>{} : PaletteFor(bitCount);
    QByteArray bytes;
    PutHeader(bytes, image, bitCount);
    PutPalette(bytes, palette);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(RowBytes(image.width(), bitCount), '\0');
        for (int x = 0; x < image.width(); ++x) {
            PutColourPixel(row, x, image.pixel(x, y), bitCount, palette);
        }
        bytes.append(row);
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(RowBytes(image.width(), 1), '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < OpaqueFrom) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        bytes.append(row);
    }
    return bytes;
}

constexpr std::array<int, 3> BitCounts = {4, 8, 32};
constexpr int DirectoryHeaderSize = 6;
constexpr int DirectoryEntrySize = 16;
constexpr int IconType = 1;

}  // namespace

QByteArray EncodeIconFile(std::span<const QImage> images) {
    std::vector<QByteArray> bitmaps;
    QByteArray directory;
    PutU16(directory, 0);
    PutU16(directory, IconType);
    PutU16(directory, static_cast<std::uint32_t>(images.size() * BitCounts.size()));
    // The first bitmap starts right after the directory; with four images that is 6 + 16 * 12 =
    // 198.
    std::uint32_t offset = DirectoryHeaderSize + DirectoryEntrySize * images.size() * BitCounts.size();
    for (const QImage& image : images) {
        for (const int bitCount : BitCounts) {
            bitmaps.push_back(EncodeBitmap(image.convertToFormat(QImage::Format_ARGB32), bitCount));
            // Width and height have one byte each, so 256 is stored as 0, which the format reads
            // as 256.
            directory.append(static_cast<char>(image.width()));
            directory.append(static_cast<char>(image.height()));
            // The colour count is a single byte too; 0 stands for 256 colours or more.
            directory.append(static_cast<char>(bitCount == 4 ? 16 : 0));
            directory.append('\0');
            PutU16(directory, 1);
            PutU16(directory, bitCount);
            PutU32(directory, bitmaps.back().size());
            PutU32(directory, offset);
            // Must follow the entry, which needs the offset where its own bitmap starts, not where
            // it ends.
            offset += bitmaps.back().size();
        }
    }
    for (const QByteArray& bitmap : bitmaps) {
        directory.append(bitmap);
    }
    return directory;
}

}  // namespace brikon

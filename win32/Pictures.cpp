/*
 * Reads BITMAP resources out of the program's image and turns them into pictures with the top line
 * first. FindSizedBitmap checks the header against the expected size; then Copy32 copies plain
 * 32-bit lines, or DecodeRle8Picture unpacks the runs, turns the lines over and checks the indices
 * against the palette. LoadPicture ends in colour words, while LoadIndexedPicture keeps indices
 * and palette. A picture that does not fit ends in std::runtime_error, so a caller gets a whole
 * picture or none.
 */
#include "win32/Pictures.h"

#include "win32/PictureIds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <windows.h>

namespace brikon::win32 {

namespace {

// These must agree with the resources, or loading throws. The background is 12 by 19 tiles: 240 /
// 20 and 380 / 20.
constexpr int TileSize = 20;
constexpr int BackgroundWidth = 240;
constexpr int BackgroundHeight = 380;
constexpr int StripWidth = 240;
constexpr int StripHeight = 20;
constexpr int LogoSize = 50;

// A BITMAP resource is a BITMAPINFOHEADER and its pixels, mapped with the
// program's image: read in place, no decoding.
const BITMAPINFOHEADER* FindBitmap(int resourceId, DWORD& size) {
    // The returned header points into the loaded module, so nobody frees it. `size` is the whole
    // resource's length, which later checks use to keep reads inside it.
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(2));  // RT_BITMAP
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    size = found != nullptr ? SizeofResource(module, found) : 0;
    if (loaded == nullptr || size < sizeof(BITMAPINFOHEADER)) {
        return nullptr;
    }
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(loaded));
    return header != nullptr && header->biSize >= sizeof(BITMAPINFOHEADER) && header->biSize <= size ? header : nullptr;
}

[[noreturn]] void BadPicture(int resourceId) {
    throw std::runtime_error("The picture " + std::to_string(resourceId) + " is missing or has the wrong size");
}

void Copy32(const BITMAPINFOHEADER& header, Picture& picture) {
    // The pixels start right after the header. Lines of four-byte pixels need no padding, so they
    // lie width * 4 bytes apart. The caller must have checked that the resource holds them all.
    const auto* bits = reinterpret_cast<const std::uint8_t*>(&header) + header.biSize;
    const bool bottomUp = header.biHeight > 0;
    for (int y = 0; y < picture.Height; ++y) {
        const int line = bottomUp ? picture.Height - 1 - y : y;
        std::memcpy(&picture.Pixels[static_cast<std::size_t>(y) * picture.Width],
                    bits + static_cast<std::size_t>(line) * picture.Width * 4,
                    static_cast<std::size_t>(picture.Width) * 4);
    }
}

// A run-length coded picture runs bottom-up; its palette follows the header.
IndexedPicture DecodeRle8Picture(const BITMAPINFOHEADER& header, DWORD size, int resourceId) {
    // A count of 0 stands for the full 256. With a 40-byte header and 16 colours the codes begin
    // at 40 + 16 * 4 = 104.
    const std::size_t colours = header.biClrUsed != 0 ? header.biClrUsed : 256;
    const std::size_t codesAt = header.biSize + colours * sizeof(RGBQUAD);
    // Checked before palette or codes are read: more than 256 colours would overrun the palette
    // array, and codesAt beyond size would make the subtraction below wrap around.
    if (header.biBitCount != 8 || header.biCompression != BI_RLE8 || header.biHeight < 0 || colours > 256 ||
        codesAt > size) {
        BadPicture(resourceId);
    }
    const int width = header.biWidth;
    const int height = header.biHeight;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&header);
    IndexedPicture picture{width, height, DecodeRle8({bytes + codesAt, size - codesAt}, width, height)};
    // Lines top first, as every picture of the program.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(picture.Indices.begin() + static_cast<std::ptrdiff_t>(y) * width,
                         picture.Indices.begin() + static_cast<std::ptrdiff_t>(y + 1) * width,
                         picture.Indices.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    }
    // Checking here once lets the later palette lookups go without a test of their own.
    for (const std::uint8_t index : picture.Indices) {
        if (index >= colours) {
            BadPicture(resourceId);
        }
    }
    const auto* palette = reinterpret_cast<const RGBQUAD*>(bytes + header.biSize);
    for (std::size_t k = 0; k < colours; ++k) {
        // The fourth byte of an RGBQUAD is not alpha, so full alpha is put in: red 12, green 34,
        // blue 56 in hex become 0xFF123456.
        picture.Palette[k] = 0xFF000000u | std::uint32_t{palette[k].rgbRed} << 16 |
                             std::uint32_t{palette[k].rgbGreen} << 8 | palette[k].rgbBlue;
    }
    return picture;
}

const BITMAPINFOHEADER& FindSizedBitmap(int resourceId, int width, int height, DWORD& size) {
    const BITMAPINFOHEADER* header = FindBitmap(resourceId, size);
    // The sign of the height gives only the line order, so its absolute value is compared.
    if (header == nullptr || header->biWidth != width || std::abs(header->biHeight) != height) {
        BadPicture(resourceId);
    }
    return *header;
}

}  // namespace

std::vector<std::uint8_t> DecodeRle8(std::span<const std::uint8_t> codes, int width, int height) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    std::size_t at = 0;
    int x = 0;
    int y = 0;
    const auto take = [&]() -> std::uint8_t {
        if (at == codes.size()) {
            throw std::runtime_error("A run-length coded picture stops short");
        }
        return codes[at++];
    };
    const auto put = [&](std::uint8_t index) {
        // Tested per pixel and not when x or y moves, because a full line leaves x at width and an
        // end-of-line code after the last line leaves y at height, both valid.
        if (x >= width || y >= height) {
            throw std::runtime_error("A run-length coded picture runs past its edge");
        }
        indices[static_cast<std::size_t>(y) * width + x++] = index;
    };
    // Codes come in pairs: 3 7 writes index 7 three times, and a first byte of 0 makes the second
    // a command. The loop ends only at the end-of-picture code or by a throw; bytes after that
    // code are not read.
    for (;;) {
        const std::uint8_t count = take();
        const std::uint8_t value = take();
        if (count > 0) {
            for (int k = 0; k < count; ++k) {
                put(value);
            }
        } else if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            return indices;
        } else if (value == 2) {  // move right and up
            // The move counts from the current place, not from the line's start: 0 2 3 1 at x = 5
            // leads to x = 8, one line on.
            x += take();
            y += take();
        } else {  // `value` indices as they stand, padded to an even count
            for (int k = 0; k < value; ++k) {
                put(take());
            }
            // The filler byte must be consumed, or the following pairs would be read out of step:
            // three indices take four bytes.
            if (value % 2 != 0) {
                take();
            }
        }
    }
}

Picture LoadPicture(int resourceId, int width, int height) {
    DWORD size = 0;
    const BITMAPINFOHEADER& header = FindSizedBitmap(resourceId, width, height, size);
    Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // A 32-bit resource too short for its pixels also falls through to the run-length path, which
    // refuses it for its bit count.
    if (header.biBitCount == 32 && header.biCompression == BI_RGB &&
        header.biSize + picture.Pixels.size() * 4 <= size) {
        Copy32(header, picture);
        return picture;
    }
    const IndexedPicture indexed = DecodeRle8Picture(header, size, resourceId);
    std::transform(indexed.Indices.begin(), indexed.Indices.end(), picture.Pixels.begin(),
                   [&](std::uint8_t index) { return indexed.Palette[index]; });
    return picture;
}

IndexedPicture LoadIndexedPicture(int resourceId, int width, int height) {
    DWORD size = 0;
    const BITMAPINFOHEADER& header = FindSizedBitmap(resourceId, width, height, size);
    return DecodeRle8Picture(header, size, resourceId);
}

WellPictures LoadWellPictures() {
    WellPictures pictures;
    pictures.Background = LoadIndexedPicture(BRIKON_WELL_BACKGROUND_BITMAP, BackgroundWidth, BackgroundHeight);
    for (std::size_t k = 0; k < pictures.Tiles.size(); ++k) {
        // Tiles are found by number alone, so their resources must run without a gap: the seventh,
        // k = 6, is 216.
        pictures.Tiles[k] = LoadPicture(BRIKON_TILE_BITMAP + static_cast<int>(k), TileSize, TileSize);
    }
    return pictures;
}

Picture LoadHeaderStrip() {
    return LoadPicture(BRIKON_HEADER_STRIP_BITMAP, StripWidth, StripHeight);
}

Picture LoadLogo() {
    return LoadPicture(BRIKON_LOGO_BITMAP, LogoSize, LogoSize);
}

}  // namespace brikon::win32

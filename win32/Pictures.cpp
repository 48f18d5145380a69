#include "win32/Pictures.h"

#include "win32/PictureIds.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <windows.h>

namespace brikon::win32 {

namespace {

constexpr int TileSize = 20;
constexpr int BackgroundWidth = 240;
constexpr int BackgroundHeight = 380;
constexpr int StripWidth = 240;
constexpr int StripHeight = 20;
constexpr int LogoSize = 50;

// A BITMAP resource is a BITMAPINFOHEADER and its pixels, mapped with the
// program's image: read in place, no decoding.
const BITMAPINFOHEADER* FindBitmap(int resourceId) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(2));  // RT_BITMAP
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    if (loaded == nullptr || SizeofResource(module, found) < sizeof(BITMAPINFOHEADER)) {
        return nullptr;
    }
    return static_cast<const BITMAPINFOHEADER*>(LockResource(loaded));
}

}  // namespace

Picture LoadPicture(int resourceId, int width, int height) {
    const BITMAPINFOHEADER* header = FindBitmap(resourceId);
    if (header == nullptr || header->biBitCount != 32 || header->biCompression != BI_RGB || header->biWidth != width ||
        std::abs(header->biHeight) != height) {
        throw std::runtime_error("The picture " + std::to_string(resourceId) + " is missing or has the wrong size");
    }
    Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    const auto* bits = reinterpret_cast<const std::uint8_t*>(header) + header->biSize;
    const bool bottomUp = header->biHeight > 0;
    for (int y = 0; y < height; ++y) {
        const int line = bottomUp ? height - 1 - y : y;
        std::memcpy(&picture.Pixels[static_cast<std::size_t>(y) * width],
                    bits + static_cast<std::size_t>(line) * width * 4, static_cast<std::size_t>(width) * 4);
    }
    return picture;
}

WellPictures LoadWellPictures() {
    WellPictures pictures;
    pictures.Background = LoadPicture(BRIKON_WELL_BACKGROUND_BITMAP, BackgroundWidth, BackgroundHeight);
    for (std::size_t k = 0; k < pictures.Tiles.size(); ++k) {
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

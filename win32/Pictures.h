#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brikon::win32 {

// A picture as 0xAARRGGBB words, the top line first.
struct Picture {
    int Width{0};
    int Height{0};
    std::vector<std::uint32_t> Pixels{};

    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// An opaque picture of at most 256 colours as palette indices, a quarter of
// the memory of its 0xAARRGGBB words: the well's background is kept so.
struct IndexedPicture {
    int Width{0};
    int Height{0};
    std::vector<std::uint8_t> Indices{};
    std::array<std::uint32_t, 256> Palette{};  // 0xFFRRGGBB

    std::uint32_t At(int x, int y) const { return Palette[Indices[static_cast<std::size_t>(y) * Width + x]]; }
};

// A BITMAP resource of the program, 32-bit or 8-bit run-length coded with
// its palette (opaque); throws when it is missing, of another kind or not of
// the given size, which would otherwise shift every cell of the well.
Picture LoadPicture(int resourceId, int width, int height);
// The same for an 8-bit run-length coded resource alone, kept indexed.
IndexedPicture LoadIndexedPicture(int resourceId, int width, int height);

// The palette indices of a BI_RLE8 picture, `width` a line, its lines in the
// file's order (the bottom one first); pixels the runs skip stay 0. Throws
// on a run or a move past the picture's edge and on codes that stop short.
std::vector<std::uint8_t> DecodeRle8(std::span<const std::uint8_t> codes, int width, int height);

struct WellPictures {
    IndexedPicture Background{};
    std::array<Picture, 7> Tiles{};
};

WellPictures LoadWellPictures();
Picture LoadHeaderStrip();
Picture LoadLogo();

}  // namespace brikon::win32

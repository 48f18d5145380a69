#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace brikon::win32 {

// A picture as 0xAARRGGBB words, the top line first.
struct Picture {
    int Width{0};
    int Height{0};
    std::vector<std::uint32_t> Pixels{};

    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// A 32-bit BITMAP resource of the program; throws when it is missing or not
// of the given size, which would otherwise shift every cell of the well.
Picture LoadPicture(int resourceId, int width, int height);

struct WellPictures {
    Picture Background{};
    std::array<Picture, 7> Tiles{};
};

WellPictures LoadWellPictures();
Picture LoadHeaderStrip();
Picture LoadLogo();

}  // namespace brikon::win32

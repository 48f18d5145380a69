#include "resources/generator/Icon.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "resources/generator/BlockGrid.h"
#include "resources/generator/Colour.h"

namespace brikon {

namespace {

// A magenta T on its way down above two rows of locked blocks, the upper one with a gap.
constexpr std::array<std::string_view, 5> WellScene = {
    ".222.", "..2..", ".....", "6..13", "00113",
};
constexpr int SceneCells = 5;

// The largest block pitch whose scene fits with a pixel to spare for the drop shadow; 16 has no room
// to spare and goes without.
struct IconLayout {
    int Size = 0;
    int Pitch = 0;
};

constexpr std::array<IconLayout, 4> IconLayouts = {{{16, 3}, {24, 4}, {32, 6}, {48, 9}}};

constexpr Rgb WallGrey = Grey(0x70);
constexpr int ShadowAlpha = 72;

int PitchFor(int size) {
    for (const IconLayout& layout : IconLayouts) {
        if (layout.Size == size) {
            return layout.Pitch;
        }
    }
    throw std::invalid_argument("no icon layout for this size");
}

void SetIfInside(QImage& image, int x, int y, QRgb colour) {
    if (image.rect().contains(x, y)) {
        image.setPixel(x, y, colour);
    }
}

// White inside, grey walls left, right and below, open at the top like the game's well; a faint
// shadow falls to the lower right.
void PaintWell(QImage& image, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool wall = x == left || x == right || y == bottom;
            image.setPixel(x, y, (wall ? WallGrey : White).ToQRgb());
        }
        SetIfInside(image, right + 1, y + 1, qRgba(0, 0, 0, ShadowAlpha));
    }
    for (int x = left + 1; x <= right; ++x) {
        SetIfInside(image, x, bottom + 1, qRgba(0, 0, 0, ShadowAlpha));
    }
}

}  // namespace

QImage DrawIcon(int size) {
    const int pitch = PitchFor(size);
    const int extent = SceneCells * pitch + 1;
    const int margin = (size - extent) / 2;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    // The well starts a row down, so the falling piece sticks out above it against the surround.
    PaintWell(image, margin, margin + pitch, margin + extent - 1, margin + extent - 1);
    PaintBlocks(image, {margin, margin, pitch, WellScene, false});
    return image;
}

}  // namespace brikon

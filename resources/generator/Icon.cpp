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

// The largest block pitch whose scene fits with room to spare for the drop shadow; 16 has no room
// to spare and goes without. The large sizes draw the outlines and the well's walls wider, so that
// they look as bold as the small ones on a software centre's page.
struct IconLayout {
    int Size = 0;
    int Pitch = 0;
    int Outline = 1;  // of the blocks
    int Wall = 1;     // the well's walls and its shadow
};

constexpr std::array<IconLayout, 7> IconLayouts = {{
    {16, 3},
    {24, 4},
    {32, 6},
    {48, 9},
    {64, 12},
    {128, 24, 2, 2},
    {256, 48, 3, 5},
}};

constexpr Rgb WallGrey = Grey(0x70);
constexpr int ShadowAlpha = 72;

const IconLayout& LayoutFor(int size) {
    for (const IconLayout& layout : IconLayouts) {
        if (layout.Size == size) {
            return layout;
        }
    }
    throw std::invalid_argument("no icon layout for this size");
}

void SetIfInside(QImage& image, int x, int y, QRgb colour) {
    if (image.rect().contains(x, y)) {
        image.setPixel(x, y, colour);
    }
}

// White inside, grey walls `wall` pixels thick left, right and below, open at the top like the
// game's well; a faint shadow as wide as a wall falls to the lower right.
void PaintWell(QImage& image, const QRect& well, int wall) {
    for (int y = well.top(); y <= well.bottom(); ++y) {
        for (int x = well.left(); x <= well.right(); ++x) {
            const bool onWall = x < well.left() + wall || x > well.right() - wall || y > well.bottom() - wall;
            image.setPixel(x, y, (onWall ? WallGrey : White).ToQRgb());
        }
    }
    const QRgb shadow = qRgba(0, 0, 0, ShadowAlpha);
    for (int offset = 1; offset <= wall; ++offset) {
        for (int y = well.top() + offset; y <= well.bottom() + wall; ++y) {
            SetIfInside(image, well.right() + offset, y, shadow);
        }
        for (int x = well.left() + offset; x <= well.right(); ++x) {
            SetIfInside(image, x, well.bottom() + offset, shadow);
        }
    }
}

}  // namespace

QImage DrawIcon(int size) {
    const IconLayout& layout = LayoutFor(size);
    const int extent = SceneCells * layout.Pitch + layout.Outline;
    const int margin = (size - extent) / 2;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    // The well starts a row down, so the falling piece sticks out above it against the surround.
    PaintWell(image, QRect(margin, margin + layout.Pitch, extent, extent - layout.Pitch), layout.Wall);
    PaintBlocks(image, {margin, margin, layout.Pitch, WellScene, false, layout.Outline});
    return image;
}

}  // namespace brikon

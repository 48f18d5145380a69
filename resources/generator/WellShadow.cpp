#include "resources/generator/WellShadow.h"

#include "resources/generator/Colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace brikon {

namespace {

constexpr std::uint8_t GroundGrey = 0xF2;  // the window colour

// Grey of the shadow by distance in pixels from its dark core; the last entry is the ground.
constexpr std::array<std::uint8_t, 8> ShadowLevels = {0xD5, 0xD6, 0xDA, 0xE0, 0xE7, 0xEC, 0xF0, GroundGrey};

// The dark core of the shadow, a rectangle whose corners are rounded by Radius. A side that runs
// off the picture is simply put far away.
struct ShadowCore {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    int Radius = 0;
};

constexpr int FarAway = 10000;
constexpr int CornerRadius = 3;

// Outside straight edges the distance is a whole number and gives the levels exactly; round the
// corners it falls between them and the grey is blended, so the corners come out soft.
std::uint8_t ShadowGrey(const ShadowCore& core, int x, int y) {
    const int centreX = std::clamp(x, core.Left + core.Radius, core.Right - core.Radius);
    const int centreY = std::clamp(y, core.Top + core.Radius, core.Bottom - core.Radius);
    const int dx = x - centreX;
    const int dy = y - centreY;
    // sqrt, unlike hypot, is exactly rounded everywhere: the files never depend on the maths library.
    const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy)) - core.Radius;
    if (distance <= 0.0) {
        return ShadowLevels.front();
    }
    const auto step = static_cast<std::size_t>(distance);
    if (step + 1 >= ShadowLevels.size()) {
        return ShadowLevels.back();
    }
    const double fraction = distance - static_cast<double>(step);
    const double grey = ShadowLevels[step] + (ShadowLevels[step + 1] - ShadowLevels[step]) * fraction;
    // Up, not to nearest: a pixel off the core must never read as the core's grey.
    return static_cast<std::uint8_t>(std::ceil(grey));
}

QImage DrawShadow(int width, int height, const ShadowCore& core) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, Grey(ShadowGrey(core, x, y)).ToQRgb());
        }
    }
    return image;
}

// The well: white over x 21 to 220 from the top down to y 359, with 3 pixels of core next to it.
constexpr int WellLeft = 21;
constexpr int WellRight = 220;
constexpr int WellBottom = 359;
constexpr int CoreWidth = 3;

// In the window the strip stands 2 pixels left of the background; its core starts at row 17, and its
// rows 18 and 19 cover the background's rows 0 and 1.
constexpr int StripOffsetX = -2;
constexpr int StripCoreTop = 17;

}  // namespace

QImage DrawWellBackground() {
    const ShadowCore core{WellLeft - CoreWidth, WellRight + CoreWidth, -FarAway, WellBottom + CoreWidth, CornerRadius};
    QImage image = DrawShadow(WellBackgroundWidth, WellBackgroundHeight, core);
    for (int y = 0; y <= WellBottom; ++y) {
        for (int x = WellLeft; x <= WellRight; ++x) {
            image.setPixel(x, y, White.ToQRgb());
        }
    }
    return image;
}

QImage DrawHeaderStrip() {
    const ShadowCore core{WellLeft - CoreWidth + StripOffsetX, WellRight + CoreWidth + StripOffsetX, StripCoreTop,
                          FarAway, CornerRadius};
    return DrawShadow(HeaderStripWidth, HeaderStripHeight, core);
}

}  // namespace brikon

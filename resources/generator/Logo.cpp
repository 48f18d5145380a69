#include "resources/generator/Logo.h"

#include "resources/generator/BlockGrid.h"
#include "resources/generator/Colour.h"

#include <array>
#include <string_view>

namespace brikon {

namespace {

// The letter B, one tile colour per block, no two neighbours alike; the missing right-hand
// corners round its bowls. Grey is left out: it reads as a hole among the bright blocks.
constexpr std::array<std::string_view, 5> LetterB = {
    "063.", "1..4", "206.", "3..1", "420.",
};

// 9 x 9 blocks sharing outlines: the letter is 33 x 41 pixels. It keeps left of x 33, where the
// "RIKON" label starts, and ends at y 45, on the label's baseline.
constexpr int LetterPitch = 8;
constexpr int LetterLeft = 0;
constexpr int LetterTop = 5;

}  // namespace

QImage DrawLogo() {
    QImage image(LogoSize, LogoSize, QImage::Format_RGB888);
    image.fill(White.ToQRgb());
    PaintBlocks(image, {LetterLeft, LetterTop, LetterPitch, LetterB, true});
    return image;
}

}  // namespace brikon

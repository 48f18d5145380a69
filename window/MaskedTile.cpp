/*
 * Turns a small picture into pixel and mask arrays and copies them onto 32-bit surfaces, clipped
 * at the edges. The constructor fills the arrays once; after that DrawAt picks the visible rows
 * and DrawRow the visible columns, passing a row that fits whole to DrawRowOver.
 */
#include "window/MaskedTile.h"

#include <algorithm>

namespace brikon {

SurfacePixels PixelsOf(QImage& surface) {
    if (surface.format() != QImage::Format_RGB32) {
        surface = surface.convertToFormat(QImage::Format_RGB32);
    }
    // bits() detaches a shared image first, so the pointer belongs to this image alone and lasts
    // only as long as its buffer.
    return {reinterpret_cast<QRgb*>(surface.bits()), surface.bytesPerLine() / qsizetype{sizeof(QRgb)}, surface.width(),
            surface.height()};
}

MaskedTile::MaskedTile(const QImage& tile) {
    const QImage straight = tile.convertToFormat(QImage::Format_ARGB32);
    const int width = std::min(straight.width(), Size);
    const int height = std::min(straight.height(), Size);
    constexpr int opaqueFrom = 128;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        int opaque = 0;
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) >= opaqueFrom) {
                Pixels[y * Size + x] = line[x] | 0xFF000000u;
                Mask[y * Size + x] = ~QRgb{0};
                ++opaque;
            }
        }
        // Compared with Size, not width: a picture narrower than 20 pixels never sets a bit.
        if (opaque == Size) {
            Covered |= 1u << y;
        }
    }
}

void MaskedTile::DrawRow(QRgb* line, int width, int left, int row) const {
    if (left >= 0 && left + Size <= width) {
        DrawRowOver(line + left, line + left, row);
        return;
    }
    // At left = -5, x runs from 5 to 19; at left = 180 on a line of 190, from 0 to 9.
    for (int x = std::max(0, -left); x < std::min(Size, width - left); ++x) {
        if (Mask[row * Size + x] != 0) {
            line[left + x] = Pixels[row * Size + x];
        }
    }
}

void MaskedTile::DrawAt(const SurfacePixels& surface, int left, int top) const {
    for (int row = std::max(0, -top); row < std::min(Size, surface.Height - top); ++row) {
        DrawRow(surface.Bits + (top + row) * surface.Stride, surface.Width, left, row);
    }
}

}  // namespace brikon

#include "MaskedTile.h"

#include <algorithm>
#include <cstring>

namespace brikon {

SurfacePixels PixelsOf(QImage& surface) {
    if (surface.format() != QImage::Format_RGB32) {
        surface = surface.convertToFormat(QImage::Format_RGB32);
    }
    return {reinterpret_cast<QRgb*>(surface.bits()), surface.bytesPerLine() / qsizetype{sizeof(QRgb)},
            surface.width(), surface.height()};
}

MaskedTile::MaskedTile(const QImage& tile) {
    const QImage straight = tile.convertToFormat(QImage::Format_ARGB32);
    const int width = std::min(straight.width(), Size);
    const int height = std::min(straight.height(), Size);
    constexpr int opaqueFrom = 128;
    for (int y = 0; y < Size; ++y) {
        RowStarts[y] = static_cast<std::uint16_t>(Runs.size());
        if (y >= height) {
            continue;
        }
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < width;) {
            for (; x < width && qAlpha(line[x]) < opaqueFrom; ++x) {
            }
            const int from = x;
            for (; x < width && qAlpha(line[x]) >= opaqueFrom; ++x) {
                Pixels[y * Size + x] = line[x] | 0xFF000000u;
            }
            if (x > from) {
                Runs.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(x)});
            }
            if (from == 0 && x == Size) {
                Covered |= 1u << y;
            }
        }
    }
    RowStarts[Size] = static_cast<std::uint16_t>(Runs.size());
}

void MaskedTile::DrawAt(const SurfacePixels& surface, int left, int top) const {
    for (int row = std::max(0, -top); row < std::min(Size, surface.Height - top); ++row) {
        DrawRow(surface.Bits + (top + row) * surface.Stride, surface.Width, left, row);
    }
}

}  // namespace brikon

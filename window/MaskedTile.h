#pragma once

#include <QImage>
#include <QRgb>

#include <array>
#include <cstdint>
#include <cstring>

namespace brikon {

// A 32-bit surface's pixels, taken once per redraw: asking QImage for a
// scan line per tile row would check for sharing thousands of times.
struct SurfacePixels {
    QRgb* Bits{nullptr};
    qsizetype Stride{0};  // pixels from one line to the next
    int Width{0};
    int Height{0};
};

// The surface as RGB32, converted first if it is not.
SurfacePixels PixelsOf(QImage& surface);

// A tile whose mask is all or nothing, drawn row by row without blending: its
// pixel where it is opaque, what lies below where it is not.
class MaskedTile {
public:
    static constexpr int Size = 20;

    MaskedTile() = default;
    // Pixels with alpha of at least half count as opaque, the rest as mask.
    explicit MaskedTile(const QImage& tile);

    // Whether row `row` is opaque from edge to edge, and its pixels.
    bool Covers(int row) const { return ((Covered >> row) & 1u) != 0; }
    const QRgb* Row(int row) const { return &Pixels[row * Size]; }

    // Row `row` of the tile over the Size pixels of `below`, written to
    // `target` (which may be `below`). Inline and without branches: a full
    // well draws thousands of rows.
    void DrawRowOver(QRgb* target, const QRgb* below, int row) const {
        const QRgb* pixels = &Pixels[row * Size];
        const QRgb* mask = &Mask[row * Size];
        // Four pixels at a time through locals, which the compiler turns into vector operations.
        constexpr int block = 4;
        for (int x = 0; x < Size; x += block) {
            std::array<QRgb, block> tile{};
            std::array<QRgb, block> opaque{};
            std::array<QRgb, block> ground{};
            std::memcpy(tile.data(), pixels + x, sizeof tile);
            std::memcpy(opaque.data(), mask + x, sizeof opaque);
            std::memcpy(ground.data(), below + x, sizeof ground);
            for (int i = 0; i < block; ++i) {
                tile[i] |= ground[i] & ~opaque[i];
            }
            std::memcpy(target + x, tile.data(), sizeof tile);
        }
    }

    // Row `row` of the tile on a surface line of `width` pixels, the tile's
    // left edge at `left`, clipped to the line.
    void DrawRow(QRgb* line, int width, int left, int row) const;

    // The whole tile with its top-left corner at (left, top), clipped to the surface.
    void DrawAt(const SurfacePixels& surface, int left, int top) const;

private:
    std::array<QRgb, Size * Size> Pixels{};  // 0 where the tile is transparent
    std::array<QRgb, Size * Size> Mask{};    // all ones where it is opaque
    std::uint32_t Covered{0};                // bit y: row y is opaque from edge to edge
};

}  // namespace brikon

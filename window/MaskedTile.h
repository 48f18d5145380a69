#pragma once

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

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

// Copies a few pixels in fixed blocks of four, which the compiler turns into
// single vector moves: a redraw copies thousands of short runs, and a call to
// memcpy for each would cost more than the copy.
inline void CopyPixels(QRgb* target, const QRgb* source, int length) {
    constexpr int block = 4;
    if (length < block) {
        for (int i = 0; i < length; ++i) {
            target[i] = source[i];
        }
        return;
    }
    for (int i = 0; i < length - block; i += block) {
        std::memcpy(target + i, source + i, block * sizeof(QRgb));
    }
    // The last block ends with the run; it may copy some pixels twice, with the same values.
    std::memcpy(target + length - block, source + length - block, block * sizeof(QRgb));
}

// A tile whose mask is all or nothing, drawn as plain copies of its opaque
// runs: no blending, and the mask-transparent pixels are never touched.
class MaskedTile {
public:
    static constexpr int Size = 20;

    MaskedTile() = default;
    // Pixels with alpha of at least half count as opaque, the rest as mask.
    explicit MaskedTile(const QImage& tile);

    // Draws the tile with its top-left corner at (left, top), clipped to the surface.
    void DrawAt(const SurfacePixels& surface, int left, int top) const;

    // Whether row `row` is opaque from edge to edge, and its pixels.
    bool Covers(int row) const { return ((Covered >> row) & 1u) != 0; }
    std::uint32_t CoveredRows() const { return Covered; }
    const QRgb* Row(int row) const { return &Pixels[row * Size]; }

    // Draws one row of the tile (0 to Size - 1) on a surface line of `width`
    // pixels, the tile's left edge at `left`, clipped to the line. Inline: a
    // full well draws thousands of rows.
    void DrawRow(QRgb* line, int width, int left, int row) const {
        const QRgb* source = &Pixels[row * Size];
        for (int run = RowStarts[row]; run < RowStarts[row + 1]; ++run) {
            const int from = std::max(left + Runs[run].From, 0);
            const int to = std::min(left + Runs[run].To, width);
            if (from < to) {
                CopyPixels(line + from, source + (from - left), to - from);
            }
        }
    }

private:
    struct Run {
        std::uint8_t From{0};
        std::uint8_t To{0};  // one past the last opaque pixel
    };

    std::array<QRgb, Size * Size> Pixels{};
    std::vector<Run> Runs{};
    // Row y's runs are Runs[RowStarts[y]] up to Runs[RowStarts[y + 1]].
    std::array<std::uint16_t, Size + 1> RowStarts{};
    std::uint32_t Covered{0};  // bit y: row y is one run over the whole width
};

}  // namespace brikon

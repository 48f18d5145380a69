#include "resources/generator/Tile.h"

#include <algorithm>

namespace brikon {

namespace {

enum class Tone { Body, Highlight, Glow };

// A row is one of the three tile colours blended a little towards another.
struct RowTone {
    Tone From = Tone::Body;
    Tone Toward = Tone::Body;
    int Weight = 0;
};

// Indexed by row; rows 0 and 19 are outline. A sharp step from the highlight band (rows 2 to 4)
// into the body at row 5 is what makes the tile look glassy.
constexpr std::array<RowTone, TileSize> RowTones = {{
    {},
    {Tone::Body, Tone::Highlight, 150},  // 1: mid-tone rim under the outline
    {Tone::Highlight, Tone::Body, 40},
    {Tone::Highlight, Tone::Highlight, 0},  // 3: the brightest row
    {Tone::Highlight, Tone::Body, 56},
    {Tone::Body, Tone::Highlight, 64},
    {Tone::Body, Tone::Highlight, 44},
    {Tone::Body, Tone::Highlight, 28},
    {Tone::Body, Tone::Highlight, 16},
    {Tone::Body, Tone::Highlight, 6},
    {Tone::Body, Tone::Body, 0},  // 10: the darkest row
    {Tone::Body, Tone::Glow, 12},
    {Tone::Body, Tone::Glow, 36},
    {Tone::Body, Tone::Glow, 72},
    {Tone::Body, Tone::Glow, 120},
    {Tone::Glow, Tone::Body, 48},
    {Tone::Glow, Tone::Glow, 0},  // 16: the middle of the glow band
    {Tone::Glow, Tone::Highlight, 40},
    {Tone::Glow, Tone::Highlight, 160},  // 18: bright bottom rim
    {},
}};

// Indexed by column: how far the column is darkened towards black, so the tile looks rounded sideways.
constexpr std::array<int, TileSize> ColumnDarkening = {0, 80, 28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 28, 80, 0};

Rgb ToneColour(const TileColour& colour, Tone tone) {
    switch (tone) {
        case Tone::Highlight: return colour.Highlight;
        case Tone::Glow: return colour.Glow;
        case Tone::Body: break;
    }
    return colour.Body;
}

int DistanceFromEdge(int position) {
    return std::min(position, TileSize - 1 - position);
}

}  // namespace

Rgb TileShade(int tile, int row, int column) {
    const TileColour& colour = TileColours.at(tile);
    const RowTone& tone = RowTones.at(row);
    const Rgb rowColour = Mix(ToneColour(colour, tone.From), ToneColour(colour, tone.Toward), tone.Weight);
    return Mix(rowColour, Black, ColumnDarkening.at(column));
}

QImage DrawTile(int tile) {
    QImage image(TileSize, TileSize, QImage::Format_ARGB32);
    for (int y = 0; y < TileSize; ++y) {
        for (int x = 0; x < TileSize; ++x) {
            const int dx = DistanceFromEdge(x);
            const int dy = DistanceFromEdge(y);
            if (dx + dy <= 1) {
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
            } else if (dx == 0 || dy == 0 || (dx == 1 && dy == 1)) {
                image.setPixel(x, y, Black.ToQRgb());
            } else {
                image.setPixel(x, y, TileShade(tile, y, x).ToQRgb());
            }
        }
    }
    return image;
}

}  // namespace brikon

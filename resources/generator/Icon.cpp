#include "resources/generator/Icon.h"

#include "resources/generator/BlockGrid.h"
#include "resources/generator/Colour.h"
#include "resources/generator/Tile.h"

#include <array>
#include <set>
#include <stdexcept>
#include <string_view>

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

namespace {

// The scalable icon draws the 256-pixel one in its own units, so that both look alike; a block's
// inside is the tile's shading as gradients: down its middle column, and down its outer columns
// at either side, where the tile darkens.
constexpr int ScalableSize = 256;
constexpr int TileRows = 18;
constexpr std::array<int, 3> ShadedColumns = {1, 9, 18};

QString Hex(Rgb colour) {
    return QStringLiteral("#%1").arg((colour.Red << 16) | (colour.Green << 8) | colour.Blue, 6, 16, QLatin1Char('0'));
}

QString Rect(double x, double y, double width, double height, const QString& fill, double opacity = 1.0) {
    const QString translucent =
        opacity < 1.0 ? QStringLiteral(" fill-opacity=\"%1\"").arg(opacity, 0, 'f', 4) : QString();
    return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"%6/>\n")
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height)
        .arg(fill, translucent);
}

QString Gradients(int tile) {
    QString defs;
    for (const int column : ShadedColumns) {
        defs += QStringLiteral("    <linearGradient id=\"t%1c%2\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n")
                    .arg(tile)
                    .arg(column);
        for (int row = 1; row <= TileRows; ++row) {
            defs += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\"/>\n")
                        .arg((row - 0.5) / TileRows, 0, 'f', 4)
                        .arg(Hex(TileShade(tile, row, column)));
        }
        defs += QStringLiteral("    </linearGradient>\n");
    }
    return defs;
}

QString Block(const IconLayout& layout, int left, int top, int tile) {
    const int inside = layout.Pitch - layout.Outline;
    const double side = static_cast<double>(inside) / TileRows;
    const double x = left + layout.Outline;
    const double y = top + layout.Outline;
    return Rect(left, top, layout.Pitch + layout.Outline, layout.Pitch + layout.Outline, Hex(Black)) +
           Rect(x, y, inside, inside, QStringLiteral("url(#t%1c9)").arg(tile)) +
           Rect(x, y, side, inside, QStringLiteral("url(#t%1c1)").arg(tile)) +
           Rect(x + inside - side, y, side, inside, QStringLiteral("url(#t%1c18)").arg(tile));
}

}  // namespace

QByteArray DrawScalableIcon() {
    const IconLayout& layout = LayoutFor(ScalableSize);
    const int extent = SceneCells * layout.Pitch + layout.Outline;
    const int margin = (ScalableSize - extent) / 2;
    const int wellTop = margin + layout.Pitch;
    const int wellHeight = extent - layout.Pitch;
    std::set<int> tiles;
    QString blocks;
    for (int row = 0; row < static_cast<int>(WellScene.size()); ++row) {
        for (int column = 0; column < static_cast<int>(WellScene[row].size()); ++column) {
            const char cell = WellScene[row][column];
            if (cell >= '0' && cell < '0' + TileCount) {
                tiles.insert(cell - '0');
                blocks += Block(layout, margin + column * layout.Pitch, margin + row * layout.Pitch, cell - '0');
            }
        }
    }
    QString svg = QStringLiteral(
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                      "viewBox=\"0 0 %1 %1\">\n  <defs>\n")
                      .arg(ScalableSize);
    for (const int tile : tiles) {
        svg += Gradients(tile);
    }
    svg += QStringLiteral("  </defs>\n");
    const double shadow = ShadowAlpha / 255.0;
    svg += Rect(margin + extent, wellTop + layout.Wall, layout.Wall, wellHeight, Hex(Black), shadow);
    svg += Rect(margin + layout.Wall, wellTop + wellHeight, extent - layout.Wall, layout.Wall, Hex(Black), shadow);
    svg += Rect(margin, wellTop, extent, wellHeight, Hex(WallGrey));
    svg += Rect(margin + layout.Wall, wellTop, extent - 2 * layout.Wall, wellHeight - layout.Wall, Hex(White));
    svg += blocks;
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace brikon

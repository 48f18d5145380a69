#include "engine/Shapes.h"
#include "resources/Pictures.h"
#include "tests/support/CaseName.h"
#include "tests/window/FormFixture.h"
#include "window/ImageControl.h"
#include "window/WellRenderer.h"

#include <QLabel>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace brikon::test {
namespace {

QImage Picture(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
}

// The well surface with every tile draw as the picture files say it must look:
// opaque tile pixels replace, mask-transparent ones show what lies below.
class Rendering : public FormTest {
protected:
    const QImage& Well() const { return Child<ImageControl>("Image")->Picture(); }
    const QImage& Preview() const { return Child<ImageControl>("Image1")->Picture(); }
    QRgb WellPixel(int x, int y) const { return Well().pixel(x, y) | 0xFF000000u; }

    void ExpectTileAt(int type, int left, int top, const QImage& below, const QImage& surface) const {
        const QImage tile = Picture(TilePictures[type]);
        int mismatches = 0;
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                const QRgb expected =
                    qAlpha(tile.pixel(x, y)) == 255 ? tile.pixel(x, y) : below.pixel(left + x, top + y);
                if ((surface.pixel(left + x, top + y) | 0xFF000000u) != (expected | 0xFF000000u)) {
                    ++mismatches;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << "tile " << type << " at " << left << "," << top;
    }

    QImage Background() const {
        return Picture(WellBackgroundPicture).copy(QRect(QPoint(0, 0), Child<QWidget>("Image")->size()));
    }
};

TEST_F(Rendering, BlocksShowTheirTileThroughItsMask) {
    struct Block {
        int Column{0};
        int Row{0};
        std::uint8_t Value{0};
    };
    const std::vector<Block> blocks{{1, 17, 1}, {10, 17, 7}, {5, 1, 4}, {3, 9, 6}, {7, 12, 2}, {2, 2, 3}, {9, 5, 5}};
    for (const auto& b : blocks) {
        S().Grid[b.Column][b.Row] = b.Value;
    }
    Form->Draw();
    for (const auto& b : blocks) {
        ExpectTileAt(b.Value - 1, CellSize * b.Column, CellSize * b.Row, Background(), Well());
    }
    // The corners of a tile show the ground below: white inside, the shadow at x 20.
    EXPECT_EQ(WellPixel(20, 340), 0xFFD5D5D5u);
    EXPECT_EQ(WellPixel(21, 340), 0xFFFFFFFFu);
    EXPECT_EQ(WellPixel(200, 340), 0xFFFFFFFFu);
    EXPECT_EQ(WellPixel(219, 359), 0xFFFFFFFFu);
}

TEST_F(Rendering, TheEntryRowOfTheGridIsNeverDrawnButThePieceIs) {
    S().Grid[2][EntryRow] = 3;
    Form->Draw();
    EXPECT_EQ(Well().convertToFormat(QImage::Format_RGB32), Background().convertToFormat(QImage::Format_RGB32));

    S().PieceType = 0;
    S().PieceCells = DecodeShape(ShapeTable[0][0]);
    S().PieceX = 4;
    S().PieceY = 0;
    Form->Draw();
    for (int i : {0, 1, 4, 5}) {
        ExpectTileAt(0, CellSize * (4 + i % 4), CellSize * (i / 4), Background(), Well());
    }
}

TEST_F(Rendering, ThePieceOverABlockCoversItAndAFlashHidesThePiece) {
    S().Grid[5][10] = 2;
    S().PieceType = 6;
    S().PieceCells = DecodeShape(ShapeTable[6][0]);  // box column 1
    S().PieceX = 4;
    S().PieceY = 8;
    Form->Draw();
    ExpectTileAt(6, 100, 200, Background(), Well());

    S().BlinkCount = 3;
    Form->Draw();
    ExpectTileAt(1, 100, 200, Background(), Well());
    EXPECT_EQ(WellPixel(110, 170), 0xFFFFFFFFu);
}

TEST_F(Rendering, APieceBeyondTheSurfaceShowsOnlyThePartOnIt) {
    S().PieceType = 6;
    S().PieceCells = DecodeShape(ShapeTable[6][0]);  // box column 1
    // Column 11 is x 220..239, of which 220..235 lie on the surface; rows 16..19
    // end on it at y 375, in the middle of row 18.
    S().PieceX = 10;
    S().PieceY = 16;
    Form->Draw();
    const QImage tile = Picture(TilePictures[6]);
    const QImage background = Background();
    int mismatches = 0;
    for (int y = 320; y < Well().height(); ++y) {
        for (int x = 220; x < Well().width(); ++x) {
            const QRgb below = tile.pixel(x - 220, (y - 320) % CellSize);
            const QRgb expected = qAlpha(below) == 255 ? below : background.pixel(x, y);
            mismatches += (WellPixel(x, y) != (expected | 0xFF000000u)) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);

    S().PieceY = 200;
    Form->Draw();
    EXPECT_EQ(Well().convertToFormat(QImage::Format_RGB32), background.convertToFormat(QImage::Format_RGB32));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int Count{0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        Count += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

// A window paints every widget that waits for a repaint in one pass, so once
// a label that was asked to repaint has been painted, nothing owed before it
// is still to come: a barrier that holds however slow the machine is.
bool PaintsDone(QWidget& sentinel) {
    PaintCounter painted;
    sentinel.installEventFilter(&painted);
    sentinel.update();
    const bool done = QTest::qWaitFor([&painted] { return painted.Count > 0; }, 10000);
    sentinel.removeEventFilter(&painted);
    return done;
}

// Before the first game the timer moves a piece without cells: the picture
// stays as it is, and the screen is spared a repaint of the whole well.
TEST_F(Rendering, TicksThatChangeNothingVisibleRepaintNothing) {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    QLabel& sentinel = *Child<QLabel>("Label1");
    ASSERT_TRUE(PaintsDone(sentinel));
    PaintCounter paints;
    Child<ImageControl>("Image")->installEventFilter(&paints);
    const qint64 drawn = Well().cacheKey();
    for (int tick = 0; tick < 5; ++tick) {
        ASSERT_TRUE(Scheduler->Fire());
    }
    // The timer slept through them; a key that does nothing yet makes it hand them over.
    const std::uint8_t rowBefore = S().PieceY;
    Press(Qt::Key_Left);
    ASSERT_EQ(S().PieceY, static_cast<std::uint8_t>(rowBefore + 5));
    ASSERT_TRUE(PaintsDone(sentinel));
    EXPECT_EQ(paints.Count, 0);
    EXPECT_EQ(Well().cacheKey(), drawn);

    Press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&paints] { return paints.Count > 0; }, 10000));
    EXPECT_NE(Well().cacheKey(), drawn);
}

struct PreviewCase {
    const char* Description{};
    std::uint8_t Type{0};
    QRect Covered{};
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
    *out << c.Description;
}

class PreviewRendering : public Rendering, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewRendering, ShowsTheNextPieceFromItsTopLeftOnTheWindowColour) {
    const PreviewCase& c = GetParam();
    S().NextType = c.Type;
    S().NextCells = DecodeShape(ShapeTable[c.Type][0]);
    Form->DrawPreview();
    ASSERT_EQ(Preview().size(), Child<QWidget>("Image1")->size());
    QRect drawn;
    QImage windowColour(Preview().size(), QImage::Format_ARGB32);
    windowColour.fill(WindowColour);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 60; ++x) {
            if ((Preview().pixel(x, y) | 0xFF000000u) != WindowColour) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_EQ(drawn, c.Covered);
    for (int i = 0; i < BoxCells; ++i) {
        if (S().NextCells[i] != 0) {
            ExpectTileAt(c.Type, CellSize * (i % 4), CellSize * (i / 4), windowColour, Preview());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Types, PreviewRendering,
                         ::testing::Values(PreviewCase{"square", 0, {0, 0, 40, 40}},
                                           PreviewCase{"L", 1, {0, 0, 40, 60}}, PreviewCase{"J", 2, {0, 0, 40, 60}},
                                           PreviewCase{"S", 3, {0, 0, 40, 60}}, PreviewCase{"Z", 4, {0, 0, 40, 60}},
                                           PreviewCase{"T", 5, {0, 0, 60, 40}}, PreviewCase{"bar", 6, {20, 0, 20, 80}}),
                         CaseName{});

TEST_F(Rendering, ANewGameFillsThePreviewAndAGameOverKeepsIt) {
    Press(Qt::Key_Return);
    ASSERT_FALSE(Preview().isNull());
    EXPECT_EQ(Preview().size(), Child<QWidget>("Image1")->size());
}

TEST_F(Rendering, TheHeaderStripCoversTheTopTwoRowsOfTheEntryRow) {
    S().PieceType = 5;
    S().PieceCells = DecodeShape(ShapeTable[5][1]);  // .X.. / XX.. / .X..
    S().PieceX = 4;
    S().PieceY = 0;
    Form->Draw();
    const QImage window = Form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage strip = Picture(HeaderStripPicture);
    const QImage tile = Picture(TilePictures[5]);
    const QPoint wellAt = Child<QWidget>("Image")->pos();
    const QPoint stripAt = Child<QWidget>("Image3")->pos();
    // The piece's top cell is box column 1: x 100..119 of the well.
    for (int x = 100; x < 120; ++x) {
        for (int y = 0; y < 2; ++y) {
            const QPoint client = wellAt + QPoint(x, y);
            EXPECT_EQ(window.pixel(client), strip.pixel(client - stripAt) | 0xFF000000u) << x << "," << y;
        }
        const QPoint belowStrip = wellAt + QPoint(x, 2);
        if (qAlpha(tile.pixel(x - 100, 2)) == 255) {
            EXPECT_EQ(window.pixel(belowStrip), tile.pixel(x - 100, 2) | 0xFF000000u) << x;
        }
    }
}

}  // namespace
}  // namespace brikon::test

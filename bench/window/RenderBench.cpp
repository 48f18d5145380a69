#include "engine/Shapes.h"
#include "window/WellRenderer.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstring>

#include <benchmark/benchmark.h>

namespace brikon {
namespace {

// A well filled with every colour, in the worst case the renderer meets:
// 170 playfield blocks and a 4-cell piece on top.
GameState FullWell() {
    GameState state;
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
            state.Grid[column][row] = static_cast<std::uint8_t>(1 + (column + row) % PieceTypes);
        }
    }
    state.PieceType = 5;
    state.PieceCells = DecodeShape(ShapeTable[5][0]);
    state.PieceX = 4;
    state.PieceY = 3;
    state.NextType = 6;
    state.NextCells = DecodeShape(ShapeTable[6][0]);
    return state;
}

const WellRenderer& Renderer() {
    static const WellRenderer renderer(LoadWellPictures());
    return renderer;
}

// The floor: one plain copy of the well surface's pixels, nothing drawn.
void BM_CopyWellSurface(benchmark::State& loop) {
    QImage source(WellSurfaceSize, QImage::Format_RGB32);
    source.fill(WindowColour);
    QImage target(WellSurfaceSize, QImage::Format_RGB32);
    for (auto _ : loop) {
        std::memcpy(target.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyWellSurface);

void BM_DrawFullWell(benchmark::State& loop) {
    const GameState state = FullWell();
    QImage well(WellSurfaceSize, QImage::Format_RGB32);
    for (auto _ : loop) {
        Renderer().Draw(well, state);
        benchmark::DoNotOptimize(well.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFullWell);

// The baseline the hand-written blitter has to beat: the same frame drawn the
// plain way, with QPainter, the background copied and each tile drawn over it
// through its alpha (premultiplied, Qt's fastest source for SourceOver).
class PainterRenderer {
public:
    PainterRenderer() : Pictures(LoadWellPictures()) {
        Pictures.Background = Pictures.Background.convertToFormat(QImage::Format_RGB32);
        for (QImage& tile : Pictures.Tiles) {
            tile = tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }

    void Draw(QImage& well, const WellFrame& frame) const {
        QPainter painter(&well);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, Pictures.Background);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const WellFrame::Layer* layer : {&frame.Blocks, &frame.Piece}) {
            for (int column = 0; column < ShownColumns; ++column) {
                for (int row = 0; row < ShownRows; ++row) {
                    if (const std::uint8_t tile = (*layer)[column][row]; tile != 0) {
                        painter.drawImage(column * CellSize, row * CellSize, Pictures.Tiles[tile - 1]);
                    }
                }
            }
        }
    }

private:
    WellPictures Pictures{};
};

void BM_DrawFullWellWithQPainter(benchmark::State& loop) {
    const WellFrame frame = WellRenderer::Frame(FullWell());
    const PainterRenderer painter;
    QImage well(WellSurfaceSize, QImage::Format_RGB32);
    // A baseline that drew something else would prove nothing.
    QImage blitted(WellSurfaceSize, QImage::Format_RGB32);
    Renderer().Draw(blitted, frame);
    painter.Draw(well, frame);
    if (well != blitted) {
        loop.SkipWithError("QPainter draws other pixels than the renderer");
        return;
    }
    for (auto _ : loop) {
        painter.Draw(well, frame);
        benchmark::DoNotOptimize(well.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFullWellWithQPainter);

void BM_DrawPreview(benchmark::State& loop) {
    const GameState state = FullWell();
    QImage preview(PreviewSurfaceSize, QImage::Format_RGB32);
    for (auto _ : loop) {
        Renderer().DrawPreview(preview, state);
        benchmark::DoNotOptimize(preview.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawPreview);

}  // namespace
}  // namespace brikon

int main(int argc, char** argv) {
    // Painting on images needs no screen; the offscreen platform keeps it that way.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

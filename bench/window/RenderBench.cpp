#include "engine/Shapes.h"
#include "window/WellRenderer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstring>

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

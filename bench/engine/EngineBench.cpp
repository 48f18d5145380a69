#include "engine/GameEngine.h"
#include "engine/GameWindow.h"
#include "engine/Keys.h"
#include "tests/support/EngineState.h"

#include <array>
#include <cstdint>
#include <random>

#include <benchmark/benchmark.h>

namespace brikon {
namespace {

using test::StateOf;

// A window that does nothing, so the figures are the engine's alone.
class NullWindow : public GameWindow {
public:
    void SetTimerInterval(std::uint16_t) override {}
    void SetTimerEnabled(bool enabled) override { Enabled = enabled; }
    bool TimerEnabled() const override { return Enabled; }
    void SetCounterCaption(CounterLabel, const std::string&) override {}
    void SetPauseCaption(const std::string&) override {}
    void SetPauseEnabled(bool) override {}
    bool PauseChecked() const override { return Checked; }
    void SetPauseChecked(bool checked) override { Checked = checked; }
    void Draw() override {}
    void DrawPreview() override {}
    void DrawBackground() override {}
    void ShowGameOverDialog() override {}

    bool Enabled{true};
    bool Checked{false};
};

// A seed that changes on every reseed, the same in every run.
SeedClock CountingClock() {
    return [count = std::uint32_t{0}]() mutable { return count += 0x9E3779B9u; };
}

void FillFrom(GameState& state, int row, int firstColumn) {
    for (int column = firstColumn; column <= LastPlayColumn; ++column) {
        state.Grid[column][row] = 3;
    }
}

// One tick in which the piece falls a row: the collision test and the redraw request.
void BM_FallTick(benchmark::State& bench) {
    NullWindow window;
    GameEngine engine(window, CountingClock());
    engine.InitialiseGame();
    engine.SpeedButton2Click();
    for (auto _ : bench) {
        if (StateOf(engine).PieceY >= 12) {
            StateOf(engine).PieceY = 1;
        }
        engine.TTimer1Timer();
        benchmark::DoNotOptimize(StateOf(engine).PieceY);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_FallTick);

// The cheap reset that the lock benchmarks repeat before each lock, measured alone.
void BM_ResetState(benchmark::State& bench) {
    NullWindow window;
    GameEngine engine(window, CountingClock());
    engine.InitialiseGame();
    engine.SpeedButton2Click();
    const GameState prepared = StateOf(engine);
    for (auto _ : bench) {
        StateOf(engine) = prepared;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResetState);

// An upright bar in column 1 resting on the floor, over a stack of 14 rows
// that lack columns 1 and 2; the rows given lack column 1 only, so the bar completes them.
GameState NearlyFullWell(GameEngine& engine, std::initializer_list<int> fullRows) {
    engine.InitialiseGame();
    engine.SpeedButton2Click();
    for (int row = 4; row <= LastPlayRow; ++row) {
        FillFrom(StateOf(engine), row, 3);
    }
    for (int row : fullRows) {
        FillFrom(StateOf(engine), row, 2);
    }
    StateOf(engine).PieceType = 6;
    StateOf(engine).PieceRotation = 0;
    StateOf(engine).PieceX = 0;
    StateOf(engine).PieceY = 14;
    StateOf(engine).PieceCells = {0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
    return StateOf(engine);
}

// The tick that locks a piece into a nearly full well: the failed fall, the
// lock, the search of all 17 rows, then the next piece (no row full) or the
// start of a flash (four rows full). Each iteration includes one state reset.
void BM_LockTick(benchmark::State& bench) {
    NullWindow window;
    GameEngine engine(window, CountingClock());
    const bool completesRows = bench.range(0) != 0;
    const GameState prepared = completesRows ? NearlyFullWell(engine, {14, 15, 16, 17}) : NearlyFullWell(engine, {});
    for (auto _ : bench) {
        StateOf(engine) = prepared;
        engine.TTimer1Timer();
        benchmark::DoNotOptimize(StateOf(engine).BlinkCount);
    }
    if (StateOf(engine).BlinkCount != (completesRows ? 6 : 0)) {
        bench.SkipWithError("the lock did not do what the set-up meant");
    }
}
BENCHMARK(BM_LockTick)->Arg(0)->Arg(1)->ArgName("fullRows");

// A lock of four rows and the six flash ticks up to the next piece.
void BM_LockAndFlash(benchmark::State& bench) {
    NullWindow window;
    GameEngine engine(window, CountingClock());
    const GameState prepared = NearlyFullWell(engine, {14, 15, 16, 17});
    for (auto _ : bench) {
        StateOf(engine) = prepared;
        for (int tick = 0; tick < 7; ++tick) {
            engine.TTimer1Timer();
        }
        benchmark::DoNotOptimize(StateOf(engine).Lines);
    }
}
BENCHMARK(BM_LockAndFlash);

// Whole games: ticks and random keys, a new game whenever one ends, a few thousand ticks per iteration.
void BM_SimulatedGame(benchmark::State& bench) {
    const auto ticks = static_cast<int>(bench.range(0));
    constexpr std::array<GameKey, 4> keys{GameKey::Left, GameKey::Right, GameKey::Up, GameKey::Down};
    long games = 0;
    for (auto _ : bench) {
        NullWindow window;
        GameEngine engine(window, CountingClock());
        std::mt19937 driver(42);
        engine.InitialiseGame();
        engine.FormKeyDown(GameKey::Enter);
        for (int tick = 0; tick < ticks; ++tick) {
            if (!StateOf(engine).Playing) {
                engine.FormKeyDown(GameKey::Enter);
                ++games;
            }
            engine.FormKeyDown(keys[driver() % keys.size()]);
            engine.TTimer1Timer();
        }
        benchmark::DoNotOptimize(StateOf(engine).Score);
    }
    bench.SetItemsProcessed(bench.iterations() * ticks);
    bench.counters["games"] = benchmark::Counter(static_cast<double>(games) / static_cast<double>(bench.iterations()));
}
BENCHMARK(BM_SimulatedGame)->Arg(3000)->ArgName("ticks");

}  // namespace
}  // namespace brikon

BENCHMARK_MAIN();

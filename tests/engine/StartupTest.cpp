/*
 * Checks what InitialiseGame leaves behind before any key or tick: the calls made on the window,
 * the game state and the cells of the grid. Each test builds its own FakeWindow and GameEngine, so
 * no test depends on another. The clock is a fixed or counting function, which keeps the results
 * the same on every run.
 */
#include "tests/engine/EngineFixture.h"
#include "tests/support/CaseName.h"

#include <ostream>

namespace brikon::test {
namespace {

TEST(Startup, WindowCreationPaintsBackgroundThenSetsSpeedThenLabels) {
    FakeWindow window;
    GameEngine engine(window, FixedSeed(0));
    engine.InitialiseGame();
    // The whole list is compared, so an extra, missing or reordered call fails as well.
    EXPECT_EQ(window.Calls, (Calls{"DrawBackground", "Interval 500", "Score 0", "Level 1", "Lines 0"}));
    // The timer's enabled flag belongs to the window's own set-up; creation leaves it alone.
    EXPECT_TRUE(window.Enabled);
}

TEST(Startup, StateAfterCreation) {
    FakeWindow window;
    GameEngine engine(window, FixedSeed(0));
    engine.InitialiseGame();
    const GameState& s = StateOf(engine);
    EXPECT_FALSE(s.Playing);
    EXPECT_EQ(s.StartLevel, 1);
    EXPECT_EQ(s.Difficulty, 0);
    EXPECT_EQ(s.Score, 0);
    EXPECT_EQ(s.Lines, 0);
    EXPECT_EQ(s.BlinkCount, 0);
    EXPECT_EQ(s.ClearedCount, 0);
    // Type 0 is also the square, so this value alone does not mean that there is no next piece.
    EXPECT_EQ(s.NextType, 0);
    // A value-initialised PieceFlags has no cell set: no piece is in play yet.
    EXPECT_EQ(s.PieceCells, PieceFlags{});
}

struct CellCase {
    const char* Description{};
    int Column{};
    int Row{};
    int Value{};
};

// GoogleTest finds this overload by argument-dependent lookup and prints the description for a
// failing parameter.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.Description;
}

class StartupGrid : public ::testing::TestWithParam<CellCase> {};

TEST_P(StartupGrid, CellHoldsItsStartValue) {
    FakeWindow window;
    GameEngine engine(window, FixedSeed(0));
    engine.InitialiseGame();
    const CellCase& c = GetParam();
    // The first index of the grid is the column, the second the row.
    EXPECT_EQ(StateOf(engine).Grid[c.Column][c.Row], c.Value) << "column " << c.Column << ", row " << c.Row;
}

// The cases sit on the edges where the value changes: the wall columns hold 0 in row 0, 9 from row
// 1 down to the floor in row 18, and 0 again in row 19.
INSTANTIATE_TEST_SUITE_P(WallsFloorAndEntryRow, StartupGrid,
                         ::testing::Values(CellCase{"entry row at the left wall", 0, 0, 0},
                                           CellCase{"entry row at the right wall", 11, 0, 0},
                                           CellCase{"top of the left wall", 0, 1, 9},
                                           CellCase{"top of the right wall", 11, 1, 9},
                                           CellCase{"right wall beside the last play row", 11, 17, 9},
                                           CellCase{"left floor corner", 0, 18, 9}, CellCase{"floor", 5, 18, 9},
                                           CellCase{"right floor corner", 11, 18, 9},
                                           CellCase{"below the floor", 5, 19, 0},
                                           CellCase{"below the left floor corner", 0, 19, 0}),
                         CaseName{});

// Goes through the inside columns that the cases above leave out, including the entry row.
TEST(Startup, EveryPlayfieldAndEntryRowCellIsEmpty) {
    FakeWindow window;
    GameEngine engine(window, FixedSeed(0));
    engine.InitialiseGame();
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        for (int row = EntryRow; row <= LastPlayRow; ++row) {
            EXPECT_EQ(StateOf(engine).Grid[column][row], 0) << column << "," << row;
        }
    }
}

TEST(Startup, CreationReseedsFromTheClockOnce) {
    int reseeds = 0;
    FakeWindow window;
    // The lambda holds a reference to reseeds, which is declared before the engine and so outlives
    // it.
    GameEngine engine(window, [&reseeds] {
        ++reseeds;
        return 0u;
    });
    engine.InitialiseGame();
    EXPECT_EQ(reseeds, 1);
}

}  // namespace
}  // namespace brikon::test

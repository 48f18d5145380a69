/*
 * Pins down when Move and Rotate accept a step, and which cells LockPiece writes. Each test puts a
 * piece at a chosen spot with Place, which does no collision test, edits grid cells directly where
 * it needs an obstacle or a gap, then calls the engine and compares state and recorded draws. X
 * and Y are the corner of the piece's box, not of its filled cells: an upright bar at X 4 stands
 * in column 5. The playfield is columns 1 to 10 and rows 1 to 17, with walls in columns 0 and 11,
 * the floor in row 18 and the entry row 0 above.
 */
#include "tests/engine/EngineFixture.h"
#include "tests/support/CaseName.h"

#include <cstdlib>
#include <ostream>

namespace brikon::test {
namespace {

// The values are the engine's type numbers and must stay in step with it, since a locked cell
// holds the type plus one. The enum is unscoped so that its names convert to the int fields of the
// cases. Inside a test body the fixture's member S hides the enumerator S, so that type is named
// only in the case lists.
enum PieceType : int { Square = 0, L = 1, J = 2, S = 3, Z = 4, T = 5, Bar = 6 };

using MotionTest = EngineTest;

// Type, Rotation, X and Y give the start, and Dx and Dy the step that must be refused.
struct BlockedMove {
    const char* Description{};
    int Type{};
    int Rotation{};
    int X{};
    int Y{};
    int Dx{};
    int Dy{};
    int BlockColumn{};  // a block put into the well first; 0 for none
    int BlockRow{};
};

void PrintTo(const BlockedMove& c, std::ostream* os) {
    *os << c.Description;
}

class BlockedMoves : public EngineTest, public ::testing::WithParamInterface<BlockedMove> {};

TEST_P(BlockedMoves, ReturnFalseChangeNothingAndDrawNothing) {
    const BlockedMove& c = GetParam();
    // Column 0 can stand for "no block" because it is the left wall and so never a useful place
    // for one.
    if (c.BlockColumn != 0) {
        S().Grid[c.BlockColumn][c.BlockRow] = 2;
    }
    Place(c.Type, c.Rotation, c.X, c.Y);
    // Copied after the block and the piece are in place, so that neither counts as a change made
    // by Move.
    const GameState before = S();
    EXPECT_FALSE(Engine.Move(c.Dx, c.Dy));
    EXPECT_EQ(S().PieceX, before.PieceX);
    EXPECT_EQ(S().PieceY, before.PieceY);
    EXPECT_EQ(S().PieceCells, before.PieceCells);
    EXPECT_EQ(S().Grid, before.Grid);
    EXPECT_EQ(Window.TakeCalls(), Calls{});
}

// In "block below" the square covers columns 4 and 5, rows 5 and 6, so the step down meets the
// block at column 5, row 7. In "block beside" the T reaches column 6 in row 6, and the step right
// needs column 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedMoves,
    ::testing::Values(BlockedMove{"left wall", Square, 0, 1, 5, -1, 0, 0, 0},
                      BlockedMove{"right wall", Square, 0, 9, 5, 1, 0, 0, 0},
                      BlockedMove{"floor", Square, 0, 4, 16, 0, 1, 0, 0},
                      BlockedMove{"block below", Square, 0, 4, 5, 0, 1, 5, 7},
                      BlockedMove{"block beside", T, 0, 4, 5, 1, 0, 7, 6},
                      BlockedMove{"upright bar on floor", Bar, 0, 4, 14, 0, 1, 0, 0},
                      BlockedMove{"upright bar at right wall", Bar, 0, 9, 5, 1, 0, 0, 0},
                      // The entry row has no walls, but the wall of row 1 holds an L whose foot is there.
                      BlockedMove{"entry row held by wall below", L, 0, 9, 0, 1, 0, 0, 0}),
    CaseName{});

TEST_F(MotionTest, FreeMoveShiftsThePieceAndRedrawsOnce) {
    Place(T, 1, 4, 5);
    EXPECT_TRUE(Engine.Move(-1, 0));
    EXPECT_TRUE(Engine.Move(0, 1));
    EXPECT_EQ(S().PieceX, 3);
    EXPECT_EQ(S().PieceY, 6);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Draw", "Draw"}));
}

// A refused step down only returns false. Writing the piece into the grid is left to LockPiece, so
// holding Down cannot end a piece early.
TEST_F(MotionTest, DownOnTheFloorNeverLocks) {
    Place(Square, 0, 4, 16);
    const WellGrid before = S().Grid;
    EXPECT_FALSE(Engine.Move(0, 1));
    EXPECT_EQ(S().Grid, before);
    EXPECT_EQ(S().PieceY, 16);
}

// Sideways presses in the entry row: each tuple is type, start column, key
// direction, and the columns after each of four presses.
struct EntryRowWalk {
    const char* Description{};
    int Type{};
    int StartX{};
    int Dx{};
    // PieceX after each press. A repeated value means the step was cancelled at the bound.
    std::array<int, 4> Columns{};
};

void PrintTo(const EntryRowWalk& c, std::ostream* os) {
    *os << c.Description;
}

class EntryRowBounds : public EngineTest, public ::testing::WithParamInterface<EntryRowWalk> {};

// A step cancelled by a column bound still returns true and redraws, so the result of Move does
// not tell a caller that the piece changed place. The bound applies to the box column and is
// tighter than the wall: the bar goes 5, 6, 7, 7 here, while lower in the well it can stand at 9.
TEST_P(EntryRowBounds, PiecesStopAtTheirBoundButStillRedrawAndSucceed) {
    const EntryRowWalk& c = GetParam();
    Place(c.Type, 0, c.StartX, 0);
    for (int press = 0; press < 4; ++press) {
        EXPECT_TRUE(Engine.Move(c.Dx, 0)) << "press " << press;
        EXPECT_EQ(S().PieceX, c.Columns[press]) << "press " << press;
        EXPECT_EQ(S().PieceY, 0);
    }
    EXPECT_EQ(Window.TakeCalls(), Calls(4, "Draw"));
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryRowBounds,
                         ::testing::Values(EntryRowWalk{"L right from 7", L, 7, 1, {8, 8, 8, 8}},
                                           EntryRowWalk{"L left from 2", L, 2, -1, {1, 1, 1, 1}},
                                           EntryRowWalk{"J right from 6", J, 6, 1, {7, 8, 8, 8}},
                                           EntryRowWalk{"S right from 7", S, 7, 1, {8, 8, 8, 8}},
                                           EntryRowWalk{"Z right from 7", Z, 7, 1, {8, 8, 8, 8}},
                                           EntryRowWalk{"bar right from 4", Bar, 4, 1, {5, 6, 7, 7}},
                                           EntryRowWalk{"bar left from 4", Bar, 4, -1, {3, 2, 1, 1}}),
                         CaseName{});

// In the entry row an L at column 8 is held against steps to the left as well. After one step down
// the same step succeeds and takes it to 7.
TEST_F(MotionTest, LStuckAtColumn8GoesBackOnceItHasFallenOneRow) {
    Place(L, 0, 8, 0);
    EXPECT_TRUE(Engine.Move(-1, 0));
    EXPECT_EQ(S().PieceX, 8);
    EXPECT_TRUE(Engine.Move(0, 1));
    EXPECT_EQ(S().PieceX, 8);
    EXPECT_EQ(S().PieceY, 1);
    EXPECT_TRUE(Engine.Move(-1, 0));
    EXPECT_EQ(S().PieceX, 7);
}

// Only the sideways step is cancelled, and the collision test is the one made
// with the requested step: here the place actually reached holds a block.
TEST_F(MotionTest, CancelledSidewaysStepStillFallsWithoutASecondTest) {
    // Move(1, 1) asks for column 9, row 1, which is free, so the test passes. The column is then
    // held at 8 while the row still becomes 1, which puts the piece over this block. The block
    // keeps its value because a moving piece is not written into the grid.
    S().Grid[8][1] = 4;
    Place(L, 0, 8, 0);
    EXPECT_TRUE(Engine.Move(1, 1));
    EXPECT_EQ(S().PieceX, 8);
    EXPECT_EQ(S().PieceY, 1);
    EXPECT_EQ(S().Grid[8][1], 4);
}

// Square and T have no column bound: only the walls of row 1 stop them.
struct WallHeldWalk {
    const char* Description{};
    int Type{};
    int Dx{};
    int LastColumn{};
};

void PrintTo(const WallHeldWalk& c, std::ostream* os) {
    *os << c.Description;
}

class EntryRowWallsOnly : public EngineTest, public ::testing::WithParamInterface<WallHeldWalk> {};

TEST_P(EntryRowWallsOnly, MovesUntilTheWallOfRowOneBlocks) {
    const WallHeldWalk& c = GetParam();
    Place(c.Type, 0, 4, 0);
    // This ends only when Move returns false, so it suits types without a column bound; a bounded
    // type would keep getting true. The assertion stops such a run after more than ten recorded
    // calls, twice the longest walk expected here.
    while (Engine.Move(c.Dx, 0)) {
        ASSERT_LE(Window.Calls.size(), 10u);
    }
    EXPECT_EQ(S().PieceX, c.LastColumn);
    // One draw for each column walked and none for the refused last step: the square going right
    // from 4 to 9 gives five.
    EXPECT_EQ(Window.TakeCalls(), Calls(static_cast<std::size_t>(std::abs(c.LastColumn - 4)), "Draw"));
}

// The last column depends on the width: the square fills two columns and stops at 9, the T fills
// three and stops at 8.
INSTANTIATE_TEST_SUITE_P(Cases, EntryRowWallsOnly,
                         ::testing::Values(WallHeldWalk{"square left", Square, -1, 1},
                                           WallHeldWalk{"square right", Square, 1, 9}, WallHeldWalk{"T left", T, -1, 1},
                                           WallHeldWalk{"T right", T, 1, 8}),
                         CaseName{});

// These are the bound columns of the J and the bar. The bounds cancel sideways steps only, so a
// plain step down works from there.
TEST_F(MotionTest, FallingOutOfTheEntryRowIsNeverRestricted) {
    for (int x : {1, 8}) {
        Place(J, 0, x, 0);
        EXPECT_TRUE(Engine.Move(0, 1));
        EXPECT_EQ(S().PieceX, x);
        EXPECT_EQ(S().PieceY, 1);
    }
    Place(Bar, 0, 7, 0);
    EXPECT_TRUE(Engine.Move(0, 1));
    EXPECT_EQ(S().PieceY, 1);
}

struct BlockedRotation {
    const char* Description{};
    int Type{};
    int Rotation{};
    int X{};
    int Y{};
    int BlockColumn{};  // 0 for none
    int BlockRow{};
};

void PrintTo(const BlockedRotation& c, std::ostream* os) {
    *os << c.Description;
}

class BlockedRotations : public EngineTest, public ::testing::WithParamInterface<BlockedRotation> {};

// A refused turn must leave the counter and the cells in agreement. If only one of them were put
// back, later collision tests and the lock would use a shape that does not match the rotation.
TEST_P(BlockedRotations, LeaveRotationAndCellsExactlyAsBeforeAndDrawNothing) {
    const BlockedRotation& c = GetParam();
    if (c.BlockColumn != 0) {
        S().Grid[c.BlockColumn][c.BlockRow] = 5;
    }
    Place(c.Type, c.Rotation, c.X, c.Y);
    const GameState before = S();
    EXPECT_FALSE(Engine.Rotate());
    EXPECT_EQ(S().PieceRotation, before.PieceRotation);
    EXPECT_EQ(S().PieceCells, before.PieceCells);
    EXPECT_EQ(S().PieceX, before.PieceX);
    EXPECT_EQ(S().PieceY, before.PieceY);
    EXPECT_EQ(Window.TakeCalls(), Calls{});
}

// For the T, the turned shape needs column 5, row 7, where the block is. The case that starts at
// 255 checks that a refused turn leaves the counter itself alone, not just an equivalent rotation
// such as 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedRotations,
    ::testing::Values(BlockedRotation{"upright bar at right wall", Bar, 0, 8, 5, 0, 0},  // flat would cover column 11
                      BlockedRotation{"upright bar at left wall", Bar, 2, 0, 5, 0, 0},   // flat would cover column 0
                      BlockedRotation{"flat bar on bottom row", Bar, 1, 3, 17, 0, 0},  // upright would cover the floor
                      BlockedRotation{"L at right wall", L, 0, 9, 5, 0, 0},
                      BlockedRotation{"T against a block", T, 0, 4, 5, 5, 7},
                      BlockedRotation{"counter at 255", J, 255, 8, 5, 8, 7},
                      // A spawn has no collision test, so a square can sit on blocks; then even it cannot turn.
                      BlockedRotation{"square spawned on a block", Square, 0, 4, 0, 5, 1}),
    CaseName{});

// The places are the top left corner of the playfield, the bottom right one (columns 9 and 10,
// rows 16 and 17) and the entry row. A square's turn still counts as a success and redraws,
// although it looks the same.
TEST_F(MotionTest, SquareTurnsWhereverItsPlaceIsFree) {
    for (auto [x, y] : {std::pair{1, 1}, std::pair{9, 16}, std::pair{4, 0}}) {
        Place(Square, 0, x, y);
        EXPECT_TRUE(Engine.Rotate());
        EXPECT_EQ(S().PieceCells, DecodeShape(0xCC00));
    }
    EXPECT_EQ(Window.TakeCalls(), Calls(3, "Draw"));
}

// Remove the wall and floor cells a test would otherwise meet first, so that
// only the edge of the grid is left to block: a cell outside it is occupied.
TEST_F(MotionTest, RotationPastTheRightEdgeOfTheGridIsBlocked) {
    // Opening the wall in row 8 alone is enough, because the flat bar would lie in that row only.
    // Column 11 is then free and column 12, outside the grid, has to stop the turn.
    S().Grid[RightWallColumn][8] = EmptyCell;
    Place(Bar, 0, 9, 8);  // upright in column 10; flat it would cover columns 9..12 of row 8
    EXPECT_FALSE(Engine.Rotate());
    EXPECT_EQ(S().PieceRotation, 0);
}

TEST_F(MotionTest, RotationBelowTheBottomOfTheGridIsBlocked) {
    // With row 18 empty, the upright bar is no longer stopped by the floor and meets the rows
    // beyond it.
    for (int column = 0; column < GridColumns; ++column) {
        S().Grid[column][FloorRow] = EmptyCell;
    }
    Place(Bar, 1, 3, 17);  // flat on row 17; upright it would cover rows 17..20
    EXPECT_FALSE(Engine.Rotate());
    EXPECT_EQ(S().PieceRotation, 1);
}

TEST_F(MotionTest, MovesPastTheEdgesOfTheGridAreBlocked) {
    // Starts at row 1 because the entry row has no walls to remove.
    for (int row = 1; row <= 18; ++row) {
        S().Grid[LeftWallColumn][row] = EmptyCell;
        S().Grid[RightWallColumn][row] = EmptyCell;
    }
    for (int column = 0; column < GridColumns; ++column) {
        S().Grid[column][FloorRow] = EmptyCell;
    }
    // The three steps would need column -1, column 12 and row 20. There is no grid cell to read at
    // such places, so Move has to refuse them by their position.
    Place(Square, 0, 0, 5);
    EXPECT_FALSE(Engine.Move(-1, 0));
    Place(Square, 0, 10, 6);
    EXPECT_FALSE(Engine.Move(1, 0));
    Place(Square, 0, 4, 18);
    EXPECT_FALSE(Engine.Move(0, 1));
    EXPECT_EQ(Window.TakeCalls(), Calls{});
}

struct LockCase {
    const char* Description{};
    int Type{};
    int Rotation{};
    int X{};
    int Y{};
    // Column and row in the grid, not offsets within the piece's box.
    std::vector<std::pair<int, int>> Cells{};
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.Description;
}

class Locking : public EngineTest, public ::testing::WithParamInterface<LockCase> {};

// The expected grid is the old one with only the listed cells changed, and whole grids are
// compared, so a stray write anywhere, walls and floor included, fails the case. LockPiece neither
// draws nor brings in the next piece.
TEST_P(Locking, WritesTypePlusOneIntoExactlyThePieceCells) {
    const LockCase& c = GetParam();
    Place(c.Type, c.Rotation, c.X, c.Y);
    WellGrid expected = S().Grid;
    for (auto [column, row] : c.Cells) {
        // The added one keeps type 0, the square, apart from an empty cell, which is 0. The bar,
        // type 6, is stored as 7.
        expected[column][row] = static_cast<std::uint8_t>(c.Type + 1);
    }
    const GameState before = S();
    Engine.LockPiece();
    EXPECT_EQ(S().Grid, expected);
    EXPECT_EQ(S().PieceX, before.PieceX);
    EXPECT_EQ(S().PieceY, before.PieceY);
    EXPECT_EQ(S().PieceCells, before.PieceCells);
    EXPECT_EQ(Window.TakeCalls(), Calls{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Locking,
    ::testing::Values(LockCase{"upright bar writes seven", Bar, 0, 4, 14, {{5, 14}, {5, 15}, {5, 16}, {5, 17}}},
                      LockCase{"flat bar", Bar, 1, 7, 17, {{7, 17}, {8, 17}, {9, 17}, {10, 17}}},
                      LockCase{"T upside down", T, 2, 1, 15, {{1, 16}, {2, 16}, {3, 16}, {2, 17}}},
                      LockCase{
                          "square in entry row writes row zero", Square, 0, 4, 0, {{4, 0}, {5, 0}, {4, 1}, {5, 1}}}),
    CaseName{});

// LockPiece does no collision test of its own. A piece that spawned over blocks replaces them, so
// 3 and 7 both become the square's 1.
TEST_F(MotionTest, LockOverwritesCellsAlreadyThere) {
    S().Grid[4][1] = 3;
    S().Grid[5][1] = 7;
    Place(Square, 0, 4, 0);
    Engine.LockPiece();
    EXPECT_EQ(S().Grid[4][1], 1);
    EXPECT_EQ(S().Grid[5][1], 1);
}

}  // namespace
}  // namespace brikon::test

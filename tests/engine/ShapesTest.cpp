#include "tests/engine/EngineFixture.h"
#include "tests/support/CaseName.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace brikon::test {
namespace {

std::vector<int> SetFlags(const PieceFlags& flags) {
    std::vector<int> set;
    for (int i = 0; i < BoxCells; ++i) {
        if (flags[i] != 0) {
            set.push_back(i);
        }
    }
    return set;
}

struct DecodeCase {
    const char* Description{};
    std::uint16_t Mask{};
    std::vector<int> Flags{};
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.Description;
}

class DecodeShapeCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeShapeCases, SetsExactlyTheCellsOfTheMask) {
    const PieceFlags flags = DecodeShape(GetParam().Mask);
    EXPECT_EQ(SetFlags(flags), GetParam().Flags);
    EXPECT_TRUE(std::all_of(flags.begin(), flags.end(), [](std::uint8_t f) { return f <= 1; }));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DecodeShapeCases,
    ::testing::Values(DecodeCase{"T", 0x4E00, {1, 4, 5, 6}}, DecodeCase{"flat bar", 0xF000, {0, 1, 2, 3}},
                      DecodeCase{"upright bar", 0x4444, {1, 5, 9, 13}}, DecodeCase{"square", 0xCC00, {0, 1, 4, 5}},
                      DecodeCase{"T starting at box row 1", 0x0E40, {4, 5, 6, 9}},
                      DecodeCase{"most significant bit is cell 0", 0x8000, {0}},
                      DecodeCase{"least significant bit is cell 15", 0x0001, {15}}, DecodeCase{"no bits", 0x0000, {}}),
    CaseName{});

// A shape as the set of its (box column, box row) cells. The checks below look
// at the shapes as a player sees them, not at the masks' bits.
using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

Cells CellsOf(int type, int rotation) {
    const PieceFlags flags = DecodeShape(ShapeTable[type][rotation]);
    Cells cells;
    for (int i = 0; i < BoxCells; ++i) {
        if (flags[i] != 0) {
            cells.insert({i % BoxSize, i / BoxSize});
        }
    }
    return cells;
}

// Where the shape starts in its box: its leftmost column and its top row.
Cell Corner(const Cells& cells) {
    Cell corner{BoxSize, BoxSize};
    for (const auto& [column, row] : cells) {
        corner = {std::min(corner.first, column), std::min(corner.second, row)};
    }
    return corner;
}

Cells MovedToTopLeft(const Cells& cells) {
    const auto [left, top] = Corner(cells);
    Cells moved;
    for (const auto& [column, row] : cells) {
        moved.insert({column - left, row - top});
    }
    return moved;
}

// On the screen rows run downwards, so a quarter turn counter-clockwise takes
// the cell one step right of the centre to one step above it.
Cells TurnedCounterClockwise(const Cells& cells) {
    Cells turned;
    for (const auto& [column, row] : cells) {
        turned.insert({row, -column});
    }
    return MovedToTopLeft(turned);
}

bool Connected(const Cells& cells) {
    if (cells.empty()) {
        return false;
    }
    Cells reached{*cells.begin()};
    std::vector<Cell> open{*cells.begin()};
    while (!open.empty()) {
        const auto [column, row] = open.back();
        open.pop_back();
        for (const Cell& next :
             {Cell{column - 1, row}, Cell{column + 1, row}, Cell{column, row - 1}, Cell{column, row + 1}}) {
            if (cells.contains(next) && reached.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    return reached == cells;
}

std::string Named(int type, int rotation) {
    return "type " + std::to_string(type) + " rotation " + std::to_string(rotation);
}

TEST(ShapeTable, EveryShapeIsFourConnectedCells) {
    for (int type = 0; type < PieceTypes; ++type) {
        for (int rotation = 0; rotation < Rotations; ++rotation) {
            const Cells cells = CellsOf(type, rotation);
            EXPECT_EQ(cells.size(), 4u) << Named(type, rotation);
            EXPECT_TRUE(Connected(cells)) << Named(type, rotation);
        }
    }
}

// Rotation 0 follows rotation 3. The box stays put, so the turned shape is
// compared once both are moved to the box's top-left corner.
TEST(ShapeTable, EachRotationIsACounterClockwiseQuarterTurnOfThePrevious) {
    for (int type = 0; type < PieceTypes; ++type) {
        for (int rotation = 0; rotation < Rotations; ++rotation) {
            const int next = (rotation + 1) % Rotations;
            EXPECT_EQ(MovedToTopLeft(CellsOf(type, next)), TurnedCounterClockwise(CellsOf(type, rotation)))
                << Named(type, next) << " after " << Named(type, rotation);
        }
    }
}

// Shapes touch the top and the left edge of their box; only the upright bar
// and two turns of the T stand off, and a turn never re-centres a piece.
TEST(ShapeTable, ShapesSitInTheTopLeftOfTheBoxWithThreeExceptions) {
    struct Offset {
        int Type{};
        int Rotation{};
        Cell Corner{};
    };
    constexpr std::array<Offset, 4> standingOff{{
        {6, 0, {1, 0}},  // the upright bar, in box column 1
        {6, 2, {1, 0}},
        {5, 2, {0, 1}},  // the T pointing down starts at box row 1
        {5, 3, {1, 0}},  // the T pointing right starts at box column 1
    }};
    for (int type = 0; type < PieceTypes; ++type) {
        for (int rotation = 0; rotation < Rotations; ++rotation) {
            Cell expected{0, 0};
            for (const Offset& offset : standingOff) {
                if (offset.Type == type && offset.Rotation == rotation) {
                    expected = offset.Corner;
                }
            }
            EXPECT_EQ(Corner(CellsOf(type, rotation)), expected) << Named(type, rotation);
        }
    }
}

// Seven different pieces: no turn of one type is a turn of another.
TEST(ShapeTable, NoTwoTypesShareAShape) {
    for (int type = 0; type < PieceTypes; ++type) {
        for (int other = type + 1; other < PieceTypes; ++other) {
            for (int rotation = 0; rotation < Rotations; ++rotation) {
                for (int otherRotation = 0; otherRotation < Rotations; ++otherRotation) {
                    EXPECT_NE(MovedToTopLeft(CellsOf(type, rotation)), MovedToTopLeft(CellsOf(other, otherRotation)))
                        << Named(type, rotation) << " and " << Named(other, otherRotation);
                }
            }
        }
    }
}

// Shapes drawn by hand, box row by box row: X a block, a dot an empty cell.
struct PictureCase {
    const char* Description{};
    int Type{};
    int Rotation{};
    std::array<const char*, BoxSize> Rows{};
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.Description;
}

Cells CellsOfPicture(const std::array<const char*, BoxSize>& rows) {
    Cells cells;
    for (int row = 0; row < BoxSize; ++row) {
        for (int column = 0; column < BoxSize; ++column) {
            if (rows[row][column] == 'X') {
                cells.insert({column, row});
            }
        }
    }
    return cells;
}

class ShapePictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ShapePictures, LookAsDrawn) {
    const PictureCase& c = GetParam();
    EXPECT_EQ(CellsOf(c.Type, c.Rotation), CellsOfPicture(c.Rows));
}

INSTANTIATE_TEST_SUITE_P(ByHand, ShapePictures,
                         ::testing::Values(PictureCase{"square", 0, 2, {"XX..", "XX..", "....", "...."}},
                                           PictureCase{"L standing", 1, 0, {"XX..", ".X..", ".X..", "...."}},
                                           PictureCase{"L lying", 1, 1, {"XXX.", "X...", "....", "...."}},
                                           PictureCase{"J upside down", 2, 2, {".X..", ".X..", "XX..", "...."}},
                                           PictureCase{"S upright", 3, 0, {"X...", "XX..", ".X..", "...."}},
                                           PictureCase{"Z flat", 4, 1, {"XX..", ".XX.", "....", "...."}},
                                           PictureCase{"T pointing up", 5, 0, {".X..", "XXX.", "....", "...."}},
                                           PictureCase{"T pointing down", 5, 2, {"....", "XXX.", ".X..", "...."}},
                                           PictureCase{"T pointing right", 5, 3, {".X..", ".XX.", ".X..", "...."}},
                                           PictureCase{"bar upright", 6, 0, {".X..", ".X..", ".X..", ".X.."}},
                                           PictureCase{"bar flat", 6, 3, {"XXXX", "....", "....", "...."}}),
                         CaseName{});

struct TypeCase {
    const char* Description{};
    int Type{};
};

void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.Description;
}

class RotationCycle : public EngineTest, public ::testing::WithParamInterface<TypeCase> {};

// In open space every rotation succeeds and walks the four masks of the type in order.
TEST_P(RotationCycle, FourTurnsWalkTheTableAndComeBack) {
    const int type = GetParam().Type;
    Place(type, 0, 4, 5);
    for (int turn = 1; turn <= 4; ++turn) {
        ASSERT_TRUE(Engine.Rotate());
        EXPECT_EQ(S().PieceRotation, turn);
        EXPECT_EQ(S().PieceCells, DecodeShape(ShapeTable[type][turn % 4])) << "turn " << turn;
    }
    EXPECT_EQ(Window.TakeCalls(), Calls(4, "Draw"));
}

// The counter wraps at 256, and 256 is a multiple of 4: 255 is rotation 3,
// and the step after it gives rotation 0, the same as stepping from 3.
TEST_P(RotationCycle, CounterPassing255KeepsTheSequence) {
    const int type = GetParam().Type;
    Place(type, 254, 4, 5);
    ASSERT_EQ(S().PieceCells, DecodeShape(ShapeTable[type][2]));
    std::vector<PieceFlags> seen;
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(Engine.Rotate());
        seen.push_back(S().PieceCells);
    }
    EXPECT_EQ(S().PieceRotation, 2);
    EXPECT_EQ(seen, (std::vector<PieceFlags>{DecodeShape(ShapeTable[type][3]), DecodeShape(ShapeTable[type][0]),
                                             DecodeShape(ShapeTable[type][1]), DecodeShape(ShapeTable[type][2])}));
}

INSTANTIATE_TEST_SUITE_P(AllTypes, RotationCycle,
                         ::testing::Values(TypeCase{"square", 0}, TypeCase{"L", 1}, TypeCase{"J", 2}, TypeCase{"S", 3},
                                           TypeCase{"Z", 4}, TypeCase{"T", 5}, TypeCase{"bar", 6}),
                         CaseName{});

}  // namespace
}  // namespace brikon::test

#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <ostream>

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
    std::uint16_t Mask{};
    std::vector<int> Flags{};
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << "mask " << std::hex << c.Mask; }

class DecodeShapeCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeShapeCases, SetsExactlyTheCellsOfTheMask) {
    const PieceFlags flags = DecodeShape(GetParam().Mask);
    EXPECT_EQ(SetFlags(flags), GetParam().Flags);
    EXPECT_TRUE(std::all_of(flags.begin(), flags.end(), [](std::uint8_t f) { return f <= 1; }));
}

INSTANTIATE_TEST_SUITE_P(Examples, DecodeShapeCases,
                         ::testing::Values(DecodeCase{0x4E00, {1, 4, 5, 6}},     // T
                                           DecodeCase{0xF000, {0, 1, 2, 3}},     // flat bar
                                           DecodeCase{0x4444, {1, 5, 9, 13}},    // upright bar
                                           DecodeCase{0xCC00, {0, 1, 4, 5}},     // square
                                           DecodeCase{0x0E40, {4, 5, 6, 9}},     // T starting at box row 1
                                           DecodeCase{0x8000, {0}},              // most significant bit is cell 0
                                           DecodeCase{0x0001, {15}},
                                           DecodeCase{0x0000, {}}));

TEST(ShapeTable, EveryShapeHasFourCells) {
    for (int type = 0; type < PieceTypes; ++type) {
        for (int rotation = 0; rotation < Rotations; ++rotation) {
            EXPECT_EQ(SetFlags(DecodeShape(ShapeTable[type][rotation])).size(), 4u) << type << "/" << rotation;
        }
    }
}

class RotationCycle : public EngineTest, public ::testing::WithParamInterface<int> {};

// In open space every rotation succeeds and walks the four masks of the type in order.
TEST_P(RotationCycle, FourTurnsWalkTheTableAndComeBack) {
    const int type = GetParam();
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
    const int type = GetParam();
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

INSTANTIATE_TEST_SUITE_P(AllTypes, RotationCycle, ::testing::Range(0, PieceTypes));

}  // namespace
}  // namespace brikon::test

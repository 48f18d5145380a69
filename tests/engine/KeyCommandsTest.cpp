#include "tests/engine/GamePhases.h"
#include "engine/Keys.h"

#include <ostream>
#include <string>
#include <tuple>

namespace brikon::test {
namespace {

std::string KeyName(std::uint16_t key) {
    switch (key) {
        case VK_RETURN: return "Enter";
        case VK_ESCAPE: return "Esc";
        case VK_LEFT: return "Left";
        case VK_UP: return "Up";
        case VK_RIGHT: return "Right";
        case VK_DOWN: return "Down";
        default: return "Key" + std::to_string(key);
    }
}

using KeyTest = PhaseTest;

// Keys that the state drops: no call to the window and no change to the game.
class IgnoredKeys : public KeyTest, public ::testing::WithParamInterface<std::tuple<Phase, std::uint16_t>> {};

TEST_P(IgnoredKeys, ChangeNothing) {
    const auto [phase, key] = GetParam();
    Reach(phase);
    const GameState before = S();
    const bool enabled = Window.Enabled;
    Engine.FormKeyDown(key);
    EXPECT_EQ(Window.TakeCalls(), Calls{});
    EXPECT_EQ(S().Grid, before.Grid);
    EXPECT_EQ(S().PieceX, before.PieceX);
    EXPECT_EQ(S().PieceY, before.PieceY);
    EXPECT_EQ(S().PieceRotation, before.PieceRotation);
    EXPECT_EQ(S().Playing, before.Playing);
    EXPECT_EQ(S().BlinkCount, before.BlinkCount);
    EXPECT_EQ(Window.Enabled, enabled);
}

std::string IgnoredName(const ::testing::TestParamInfo<std::tuple<Phase, std::uint16_t>>& info) {
    return Name(std::get<0>(info.param)) + std::string("_") + KeyName(std::get<1>(info.param));
}

// Esc cannot resume: while paused the timer is off and only Enter counts.
INSTANTIATE_TEST_SUITE_P(ArrowsAndEsc, IgnoredKeys,
                         ::testing::Combine(::testing::Values(Phase::NotStarted, Phase::Paused, Phase::Flashing,
                                                              Phase::PausedInFlash, Phase::Ended),
                                            ::testing::Values(VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN)),
                         IgnoredName);

INSTANTIATE_TEST_SUITE_P(OtherKeys, IgnoredKeys,
                         ::testing::Combine(::testing::Values(Phase::NotStarted, Phase::Falling),
                                            ::testing::Values(std::uint16_t{32}, std::uint16_t{65},
                                                              std::uint16_t{VK_RETURN + 256})),
                         IgnoredName);

class EnterKey : public KeyTest, public ::testing::WithParamInterface<Phase> {};

// Enter starts a new game in every state, then falls through the other steps
// without acting again.
TEST_P(EnterKey, StartsANewGameWhateverTheState) {
    Reach(GetParam());
    S().Score = 4321;
    Engine.FormKeyDown(VK_RETURN);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Score 0", "Level 1", "Lines 0", "Interval 500", "Enabled 1", "DrawPreview",
                                         "Draw", "PauseCaption Pause", "PauseEnabled 1", "Checked 0"}));
    EXPECT_TRUE(S().Playing);
    EXPECT_EQ(S().BlinkCount, 0);
    EXPECT_EQ(S().PieceY, 0);
    EXPECT_EQ(S().Score, 0);
    EXPECT_EQ(Window.GameOverDialogs, GetParam() == Phase::Ended ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(States, EnterKey,
                         ::testing::Values(Phase::NotStarted, Phase::Falling, Phase::Paused, Phase::Flashing,
                                           Phase::PausedInFlash, Phase::Ended),
                         [](const auto& info) { return std::string(Name(info.param)); });

struct ArrowCase {
    std::uint16_t Key{};
    int X{};
    int Y{};
    int Rotation{};
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << KeyName(c.Key); }

class ArrowsWhileFalling : public KeyTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowsWhileFalling, MoveOrTurnThePieceAndRedraw) {
    Reach(Phase::Falling);
    Place(5, 0, 4, 1);
    const ArrowCase& c = GetParam();
    Engine.FormKeyDown(c.Key);
    EXPECT_EQ(Window.TakeCalls(), Calls{"Draw"});
    EXPECT_EQ(S().PieceX, c.X);
    EXPECT_EQ(S().PieceY, c.Y);
    EXPECT_EQ(S().PieceRotation, c.Rotation);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArrowsWhileFalling,
                         ::testing::Values(ArrowCase{VK_LEFT, 3, 1, 0}, ArrowCase{VK_RIGHT, 5, 1, 0},
                                           ArrowCase{VK_DOWN, 4, 2, 0}, ArrowCase{VK_UP, 4, 1, 1}),
                         [](const auto& info) { return KeyName(info.param.Key); });

TEST_F(KeyTest, EscPausesARunningGame) {
    Reach(Phase::Falling);
    Engine.FormKeyDown(VK_ESCAPE);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Checked 1", "Enabled 0", "PauseCaption Resume"}));
}

// Esc before the first game reaches the pause toggle, which ignores it.
TEST_F(KeyTest, EscBeforeTheFirstGameLeavesTheTimerRunning) {
    Engine.FormKeyDown(VK_ESCAPE);
    EXPECT_TRUE(Window.Enabled);
    EXPECT_FALSE(Window.Checked);
}

TEST_F(KeyTest, OnlyTheButtonResumesAfterEsc) {
    Reach(Phase::Falling);
    Engine.FormKeyDown(VK_ESCAPE);
    Engine.FormKeyDown(VK_ESCAPE);
    EXPECT_FALSE(Window.Enabled);
    Engine.PauzaTSpeedButtonClick();
    EXPECT_TRUE(Window.Enabled);
    EXPECT_EQ(Window.PauseCaption, "Pause");
}

// Down never locks: the piece waits for the tick.
TEST_F(KeyTest, DownOnAPieceThatRestsDoesNothing) {
    Reach(Phase::Falling);
    S().PieceY = 16;
    const WellGrid before = S().Grid;
    Engine.FormKeyDown(VK_DOWN);
    EXPECT_EQ(Window.TakeCalls(), Calls{});
    EXPECT_EQ(S().Grid, before);
    EXPECT_EQ(S().PieceY, 16);
    Engine.TTimer1Timer();
    EXPECT_EQ(S().Grid[4][17], 1);
}

TEST_F(KeyTest, HeldLeftStopsAtTheWall) {
    Reach(Phase::Falling);
    for (int press = 0; press < 6; ++press) {
        Engine.FormKeyDown(VK_LEFT);
    }
    EXPECT_EQ(S().PieceX, 1);
    EXPECT_EQ(Window.TakeCalls(), Calls(3, "Draw"));
}

}  // namespace
}  // namespace brikon::test

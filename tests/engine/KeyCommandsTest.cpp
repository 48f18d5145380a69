#include "engine/Keys.h"
#include "tests/engine/GamePhases.h"

#include <ostream>
#include <string>
#include <tuple>

namespace brikon {

std::string KeyName(GameKey key) {
    switch (key) {
        case GameKey::Enter: return "Enter";
        case GameKey::Escape: return "Esc";
        case GameKey::Left: return "Left";
        case GameKey::Up: return "Up";
        case GameKey::Right: return "Right";
        case GameKey::Down: return "Down";
        default: return "Key" + std::to_string(static_cast<int>(key));
    }
}

// Found next to the key type, so a failing case names its key instead of printing its bytes.
void PrintTo(GameKey key, std::ostream* os) {
    *os << KeyName(key);
}

}  // namespace brikon

namespace brikon::test {
namespace {

using KeyTest = PhaseTest;

// Keys that the state drops: no call to the window and no change to the game.
class IgnoredKeys : public KeyTest, public ::testing::WithParamInterface<std::tuple<Phase, GameKey>> {};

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

std::string IgnoredName(const ::testing::TestParamInfo<std::tuple<Phase, GameKey>>& info) {
    return Name(std::get<0>(info.param)) + std::string("_") + KeyName(std::get<1>(info.param));
}

// Esc cannot resume: while paused the timer is off and only Enter counts.
INSTANTIATE_TEST_SUITE_P(ArrowsAndEsc, IgnoredKeys,
                         ::testing::Combine(::testing::Values(Phase::NotStarted, Phase::Paused, Phase::Flashing,
                                                              Phase::PausedInFlash, Phase::Ended),
                                            ::testing::Values(GameKey::Escape, GameKey::Left, GameKey::Up,
                                                              GameKey::Right, GameKey::Down)),
                         IgnoredName);

INSTANTIATE_TEST_SUITE_P(OtherKeys, IgnoredKeys,
                         ::testing::Combine(::testing::Values(Phase::NotStarted, Phase::Falling),
                                            // 269 carries Enter's code in its low byte: all 16 bits count.
                                            ::testing::Values(GameKey{32}, GameKey{65}, GameKey{13 + 256})),
                         IgnoredName);

class EnterKey : public KeyTest, public ::testing::WithParamInterface<Phase> {};

// Enter starts a new game in every state, then falls through the other steps
// without acting again.
TEST_P(EnterKey, StartsANewGameWhateverTheState) {
    Reach(GetParam());
    S().Score = 4321;
    Engine.FormKeyDown(GameKey::Enter);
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
    GameKey Key{};
    int X{};
    int Y{};
    int Rotation{};
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << KeyName(c.Key);
}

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
                         ::testing::Values(ArrowCase{GameKey::Left, 3, 1, 0}, ArrowCase{GameKey::Right, 5, 1, 0},
                                           ArrowCase{GameKey::Down, 4, 2, 0}, ArrowCase{GameKey::Up, 4, 1, 1}),
                         [](const auto& info) { return KeyName(info.param.Key); });

TEST_F(KeyTest, EscPausesARunningGame) {
    Reach(Phase::Falling);
    Engine.FormKeyDown(GameKey::Escape);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Checked 1", "Enabled 0", "PauseCaption Resume"}));
}

// Esc before the first game reaches the pause toggle, which ignores it.
TEST_F(KeyTest, EscBeforeTheFirstGameLeavesTheTimerRunning) {
    Engine.FormKeyDown(GameKey::Escape);
    EXPECT_TRUE(Window.Enabled);
    EXPECT_FALSE(Window.Checked);
}

TEST_F(KeyTest, OnlyTheButtonResumesAfterEsc) {
    Reach(Phase::Falling);
    Engine.FormKeyDown(GameKey::Escape);
    Engine.FormKeyDown(GameKey::Escape);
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
    Engine.FormKeyDown(GameKey::Down);
    EXPECT_EQ(Window.TakeCalls(), Calls{});
    EXPECT_EQ(S().Grid, before);
    EXPECT_EQ(S().PieceY, 16);
    Engine.TTimer1Timer();
    EXPECT_EQ(S().Grid[4][17], 1);
}

TEST_F(KeyTest, HeldLeftStopsAtTheWall) {
    Reach(Phase::Falling);
    for (int press = 0; press < 6; ++press) {
        Engine.FormKeyDown(GameKey::Left);
    }
    EXPECT_EQ(S().PieceX, 1);
    EXPECT_EQ(Window.TakeCalls(), Calls(3, "Draw"));
}

}  // namespace
}  // namespace brikon::test

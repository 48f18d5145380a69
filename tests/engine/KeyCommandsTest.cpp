/*
 * Presses keys through FormKeyDown and checks both the calls the window recorded and the game
 * state left behind. A parameterized test first brings the game to a phase with Reach, then
 * presses its key or keys and compares. The expected call lists are exact, so they hold only while
 * Reach and Place leave no recorded calls behind, and TakeCalls hands over the log and empties it
 * for the next check. The cases separate keys dropped in a phase from Enter, which acts in all the
 * tested phases, and from arrows and Esc, which act while a piece falls.
 */
#include "engine/Keys.h"
#include "tests/engine/GamePhases.h"
#include "tests/support/CaseName.h"

#include <ostream>
#include <string>
#include <vector>

namespace brikon {

// Gives failure messages a readable key. A code without a case here is shown by its number, so
// GameKey{65} becomes "Key65" and GameKey{269} becomes "Key269".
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

// Keys that a state drops, each pressed in turn in that state.
struct IgnoredCase {
    const char* Description{};
    Phase State{};
    std::vector<GameKey> Keys{};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// IgnoredCase.
void PrintTo(const IgnoredCase& c, std::ostream* os) {
    *os << c.Description;
}

// These keys do act while a piece falls, so the case list uses them only with the other phases.
// Enter is in neither list because it starts a game in each tested phase.
const std::vector<GameKey> ArrowsAndEsc{GameKey::Escape, GameKey::Left, GameKey::Up, GameKey::Right, GameKey::Down};
// 269 carries Enter's code in its low byte: all 16 bits count.
const std::vector<GameKey> OtherKeys{GameKey{32}, GameKey{65}, GameKey{13 + 256}};

// Keys that the state drops: no call to the window and no change to the game.
class IgnoredKeys : public KeyTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredKeys, ChangeNothing) {
    Reach(GetParam().State);
    for (const GameKey key : GetParam().Keys) {
        SCOPED_TRACE(KeyName(key));
        // A copy taken inside the loop, so each key is compared with the state just before it and
        // a change made by one key is not reported again for the next.
        const GameState before = S();
        // The timer is on in some of these phases and off in others, so the earlier value is kept
        // instead of expecting a fixed one.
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
}

// Esc cannot resume: while paused the timer is off and only Enter counts.
INSTANTIATE_TEST_SUITE_P(States, IgnoredKeys,
                         ::testing::Values(IgnoredCase{"arrows and Esc not started", Phase::NotStarted, ArrowsAndEsc},
                                           IgnoredCase{"arrows and Esc paused", Phase::Paused, ArrowsAndEsc},
                                           IgnoredCase{"arrows and Esc flashing", Phase::Flashing, ArrowsAndEsc},
                                           IgnoredCase{"arrows and Esc paused in flash", Phase::PausedInFlash,
                                                       ArrowsAndEsc},
                                           IgnoredCase{"arrows and Esc ended", Phase::Ended, ArrowsAndEsc},
                                           IgnoredCase{"other keys not started", Phase::NotStarted, OtherKeys},
                                           IgnoredCase{"other keys falling", Phase::Falling, OtherKeys}),
                         CaseName{});

struct PhaseCase {
    const char* Description{};
    Phase State{};
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.Description;
}

class EnterKey : public KeyTest, public ::testing::WithParamInterface<PhaseCase> {};

// Enter starts a new game in every state, then falls through the other steps
// without acting again.
TEST_P(EnterKey, StartsANewGameWhateverTheState) {
    Reach(GetParam().State);
    // A score no new game could show, so the zero checked below must come from the reset and not
    // from a phase that had scored nothing.
    S().Score = 4321;
    Engine.FormKeyDown(GameKey::Enter);
    // One new game and nothing after it: if the same press also reached the pause step, "Checked
    // 1" and "Enabled 0" would follow at the end of this list.
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Score 0", "Level 1", "Lines 0", "Interval 500", "Enabled 1", "DrawPreview",
                                         "Draw", "PauseCaption Pause", "PauseEnabled 1", "Checked 0"}));
    EXPECT_TRUE(S().Playing);
    EXPECT_EQ(S().BlinkCount, 0);
    EXPECT_EQ(S().PieceY, 0);
    EXPECT_EQ(S().Score, 0);
    // In the ended case the one dialog was already shown on the way to that phase; Enter itself
    // must not open another.
    EXPECT_EQ(Window.GameOverDialogs, GetParam().State == Phase::Ended ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(States, EnterKey,
                         ::testing::Values(PhaseCase{"not started", Phase::NotStarted},
                                           PhaseCase{"falling", Phase::Falling}, PhaseCase{"paused", Phase::Paused},
                                           PhaseCase{"flashing", Phase::Flashing},
                                           PhaseCase{"paused in flash", Phase::PausedInFlash},
                                           PhaseCase{"ended", Phase::Ended}),
                         CaseName{});

// X, Y and Rotation are the values expected after the key, not the starting ones.
struct ArrowCase {
    const char* Description{};
    GameKey Key{};
    int X{};
    int Y{};
    int Rotation{};
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.Description;
}

class ArrowsWhileFalling : public KeyTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowsWhileFalling, MoveOrTurnThePieceAndRedraw) {
    Reach(Phase::Falling);
    // Type 5, rotation 0, column 4, row 1, with free space around it. Each case then differs from
    // this start in one value: left gives column 3, right column 5, down row 2, up rotation 1.
    Place(5, 0, 4, 1);
    const ArrowCase& c = GetParam();
    Engine.FormKeyDown(c.Key);
    EXPECT_EQ(Window.TakeCalls(), Calls{"Draw"});
    EXPECT_EQ(S().PieceX, c.X);
    EXPECT_EQ(S().PieceY, c.Y);
    EXPECT_EQ(S().PieceRotation, c.Rotation);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArrowsWhileFalling,
                         ::testing::Values(ArrowCase{"left", GameKey::Left, 3, 1, 0},
                                           ArrowCase{"right", GameKey::Right, 5, 1, 0},
                                           ArrowCase{"down", GameKey::Down, 4, 2, 0},
                                           ArrowCase{"up", GameKey::Up, 4, 1, 1}),
                         CaseName{});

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

// The second Esc finds the timer off and is dropped. If it toggled the pause, the timer would be
// running again at the first check.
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
    // The spawned square is two rows high, so at 16 it covers rows 16 and 17 and rests on the
    // floor in row 18.
    S().PieceY = 16;
    const WellGrid before = S().Grid;
    Engine.FormKeyDown(GameKey::Down);
    EXPECT_EQ(Window.TakeCalls(), Calls{});
    EXPECT_EQ(S().Grid, before);
    EXPECT_EQ(S().PieceY, 16);
    // The tick does what Down did not: it locks the piece, and the square's type 0 is stored as 1.
    Engine.TTimer1Timer();
    EXPECT_EQ(S().Grid[4][17], 1);
}

// The square starts in column 4, so three presses take it to 3, 2 and 1. The other three are
// blocked by the wall and draw nothing, which leaves three draws for six presses.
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

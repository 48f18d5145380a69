#include "tests/engine/GamePhases.h"
#include "tests/support/CaseName.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace brikon::test {
namespace {

using GameFlowTest = EngineTest;

// Seeds far apart, one per reseed after the one of the window's creation, so
// that every batch of draws differs.
std::vector<std::uint32_t> SpreadSeeds(int count) {
    std::vector<std::uint32_t> seeds{0};
    for (int i = 1; i <= count; ++i) {
        seeds.push_back(0x9E3779B9u * static_cast<std::uint32_t>(i));
    }
    return seeds;
}

bool PlayfieldEmpty(const GameState& s) {
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
            if (s.Grid[column][row] != EmptyCell) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(GameFlowTest, NewGameSetsCountersSpeedAndTimerBeforeThePieceThenThePauseButton) {
    Engine.SpeedButton2Click();
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Score 0", "Level 1", "Lines 0", "Interval 500", "Enabled 1", "DrawPreview",
                                         "Draw", "PauseCaption Pause", "PauseEnabled 1", "Checked 0"}));
    EXPECT_TRUE(S().Playing);
    EXPECT_EQ(S().PieceX, 4);
    EXPECT_EQ(S().PieceY, 0);
    EXPECT_EQ(S().PieceRotation, 0);
    EXPECT_EQ(S().PieceCells, DecodeShape(ShapeTable[S().PieceType][0]));
    EXPECT_EQ(S().NextCells, DecodeShape(ShapeTable[S().NextType][0]));
}

// For each starting cell a reseed, then row offset, column and value; then the
// first piece's type, then, after a reseed of its own, the next piece's.
TEST(NewGameDraws, StartingRowsAndPiecesComeInTheirOrder) {
    FakeWindow window;
    int reseeds = 0;
    SeedClock sequence = SeedSequence(SpreadSeeds(16));
    GameEngine engine(window, [&] {
        ++reseeds;
        return sequence();
    });
    engine.InitialiseGame();
    StateOf(engine).Difficulty = 2;
    reseeds = 0;
    engine.SpeedButton2Click();
    EXPECT_EQ(reseeds, 16);
    PlayRow row16{};
    PlayRow row17{};
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        row16[column - 1] = StateOf(engine).Grid[column][16];
        row17[column - 1] = StateOf(engine).Grid[column][17];
    }
    EXPECT_EQ(row16, (PlayRow{7, 1, 0, 0, 6, 7, 0, 2, 5, 0}));
    EXPECT_EQ(row17, (PlayRow{0, 2, 0, 4, 5, 0, 0, 3, 4, 0}));
    EXPECT_EQ(StateOf(engine).PieceType, 1);
    EXPECT_EQ(StateOf(engine).NextType, 3);
    for (int row = FirstPlayRow; row < 16; ++row) {
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
            EXPECT_EQ(StateOf(engine).Grid[column][row], 0);
        }
    }
}

TEST(NewGameDraws, DifficultyNineMakesSixtyThreeDrawsIntoRowsNineToSeventeen) {
    FakeWindow window;
    int reseeds = 0;
    SeedClock sequence = SeedSequence(SpreadSeeds(65));
    GameEngine engine(window, [&] {
        ++reseeds;
        return sequence();
    });
    engine.InitialiseGame();
    StateOf(engine).Difficulty = 9;
    reseeds = 0;
    engine.SpeedButton2Click();
    EXPECT_EQ(reseeds, 63 + 2);
    int filled = 0;
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
            const std::uint8_t cell = StateOf(engine).Grid[column][row];
            EXPECT_LE(cell, 7);
            if (row < 9) {
                EXPECT_EQ(cell, 0) << column << "," << row;
            }
            filled += cell != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(filled, 20);
    EXPECT_LE(filled, 63);
}

TEST_F(GameFlowTest, DifficultyZeroDrawsOnlyThePieces) {
    int reseeds = 0;
    FakeWindow window;
    GameEngine engine(window, [&reseeds] {
        ++reseeds;
        return 12345u;
    });
    engine.InitialiseGame();
    reseeds = 0;
    engine.SpeedButton2Click();
    EXPECT_EQ(reseeds, 2);
    EXPECT_TRUE(PlayfieldEmpty(StateOf(engine)));
}

// The last game's final piece may have left blocks in the entry row; a new
// game clears them with the playfield so they cannot block pieces unseen.
TEST_F(GameFlowTest, NewGameEmptiesPlayfieldAndEntryRowButKeepsWallsAndFloor) {
    const WellGrid walls = S().Grid;
    for (int column = 0; column < GridColumns; ++column) {
        for (int row = EntryRow; row <= LastPlayRow; ++row) {
            if (S().Grid[column][row] == EmptyCell) {
                S().Grid[column][row] = 4;
            }
        }
    }
    Engine.SpeedButton2Click();
    EXPECT_EQ(S().Grid, walls);
}

TEST_F(GameFlowTest, NewGameKeepsSettingsAndDropsTheOldScore) {
    S().StartLevel = 2;
    S().Difficulty = 0;
    S().Score = 900;
    S().Lines = 31;
    Engine.SpeedButton2Click();
    EXPECT_EQ(S().StartLevel, 2);
    EXPECT_EQ(S().Score, 500);
    EXPECT_EQ(S().Lines, 0);
}

TEST_F(GameFlowTest, TicksBeforeTheFirstGameOnlyCountPieceYRoundAndRedraw) {
    const GameState before = S();
    for (int tick = 1; tick <= 256; ++tick) {
        ASSERT_TRUE(Engine.TicksUnseen());
        Engine.TTimer1Timer();
        ASSERT_EQ(S().PieceY, tick % 256);
    }
    EXPECT_EQ(Window.TakeCalls(), Calls(256, "Draw"));
    EXPECT_EQ(S().Grid, before.Grid);
    EXPECT_FALSE(S().Playing);
    EXPECT_EQ(S().Score, 0);
}

// However long the timer slept before the first game, the ticks it hands
// over at once leave the state as the same ticks one by one, with one redraw.
TEST(UnseenTicks, LeaveTheStateOfAsManySingleTicks) {
    for (const std::uint32_t count : {0u, 1u, 2u, 255u, 256u, 257u, 65'539u}) {
        SCOPED_TRACE(count);
        FakeWindow oneByOneWindow;
        GameEngine oneByOne(oneByOneWindow, [] { return 7u; });
        oneByOne.InitialiseGame();
        FakeWindow atOnceWindow;
        GameEngine atOnce(atOnceWindow, [] { return 7u; });
        atOnce.InitialiseGame();
        oneByOneWindow.TakeCalls();
        atOnceWindow.TakeCalls();

        for (std::uint32_t tick = 0; tick < count; ++tick) {
            oneByOne.TTimer1Timer();
        }
        atOnce.UnseenTicks(count);

        EXPECT_EQ(StateOf(atOnce), StateOf(oneByOne));
        EXPECT_EQ(atOnceWindow.TakeCalls(), Calls(count == 0 ? 0 : 1, "Draw"));
    }
}

// Handed over in a state where ticks show, they are played one by one.
TEST_F(GameFlowTest, UnseenTicksInAGameArePlayedOneByOne) {
    NewGame();
    Engine.UnseenTicks(3);
    EXPECT_EQ(S().PieceY, 3);
    EXPECT_EQ(Window.TakeCalls(), Calls(3, "Draw"));
}

TEST_F(GameFlowTest, FallTickMovesThePieceDownAndRedraws) {
    NewGame();
    Engine.TTimer1Timer();
    EXPECT_EQ(S().PieceY, 1);
    EXPECT_EQ(Window.TakeCalls(), Calls{"Draw"});
}

TEST_F(GameFlowTest, LockWithoutFullRowBringsTheNextPieceInTheSameTick) {
    NewGame();
    for (int tick = 0; tick < 16; ++tick) {
        Engine.TTimer1Timer();
    }
    ASSERT_EQ(S().PieceY, 16);
    Window.TakeCalls();
    Engine.TTimer1Timer();
    EXPECT_EQ(Window.TakeCalls(), (Calls{"DrawPreview", "Draw"}));
    EXPECT_EQ(S().Grid[4][16], 1);
    EXPECT_EQ(S().Grid[5][17], 1);
    EXPECT_EQ(S().PieceY, 0);
    EXPECT_EQ(S().PieceX, 4);
    EXPECT_EQ(S().BlinkCount, 0);
    EXPECT_EQ(Window.Interval, 500);
    EXPECT_TRUE(S().Playing);
}

// However high the stack, a piece that has fallen one row does not end the game.
TEST_F(GameFlowTest, PieceThatLeftTheEntryRowNeverEndsTheGame) {
    NewGame();
    S().Grid[4][3] = 2;
    Engine.TTimer1Timer();
    ASSERT_EQ(S().PieceY, 1);
    Engine.TTimer1Timer();
    EXPECT_EQ(S().Grid[4][1], 1);
    EXPECT_TRUE(S().Playing);
    EXPECT_EQ(Window.GameOverDialogs, 0);
    EXPECT_EQ(S().PieceY, 0);
}

class GameOverTest : public EngineTest {
protected:
    // A new game whose first piece cannot leave the entry row.
    void StartBlockedGame() {
        NewGame();
        S().Grid[4][2] = 6;
        Window.OnGameOverDialog = [this] {
            DialogSawTimerEnabled = Window.Enabled;
            DialogSawPlaying = S().Playing;
            DialogSawScore = Window.ScoreCaption;
        };
    }

    bool DialogSawTimerEnabled{true};
    bool DialogSawPlaying{false};
    std::string DialogSawScore{};
};

TEST_F(GameOverTest, LockInTheEntryRowDisablesTimerShowsDialogThenStopsPlaying) {
    S().StartLevel = 2;
    StartBlockedGame();
    const GameState before = S();
    Engine.TTimer1Timer();
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Enabled 0", "GameOverDialog"}));
    EXPECT_FALSE(DialogSawTimerEnabled);
    EXPECT_TRUE(DialogSawPlaying);
    EXPECT_EQ(DialogSawScore, "500");
    EXPECT_FALSE(S().Playing);
    // The piece stays where it locked, written into the entry row and row 1.
    EXPECT_EQ(S().PieceY, 0);
    EXPECT_EQ(S().PieceX, before.PieceX);
    EXPECT_EQ(S().PieceType, before.PieceType);
    EXPECT_EQ(S().Grid[4][0], 1);
    EXPECT_EQ(S().Grid[5][1], 1);
    EXPECT_EQ(Window.PauseCaption, "Pause");
    EXPECT_TRUE(Window.PauseEnabled);
    EXPECT_EQ(S().Score, 500);
    EXPECT_EQ(Window.ScoreCaption, "500");
}

TEST_F(GameOverTest, PauseDoesNothingAfterGameOverAndNewGameRestartsTheTimer) {
    StartBlockedGame();
    Engine.TTimer1Timer();
    Window.TakeCalls();
    Engine.PauzaTSpeedButtonClick();
    EXPECT_EQ(Window.TakeCalls(), Calls{});
    Engine.SpeedButton2Click();
    EXPECT_TRUE(Window.Enabled);
    EXPECT_TRUE(S().Playing);
    EXPECT_EQ(S().Grid[4][0], 0);
}

// A spawn makes no collision test; the piece shows over the blocks and the
// next lock decides.
TEST_F(GameFlowTest, SpawnOverBlocksIsDrawnAndTheGameGoesOn) {
    NewGame();
    S().Grid[5][17] = 3;
    S().Grid[4][16] = 3;
    S().Grid[4][1] = 3;
    S().PieceY = 16;
    Engine.TTimer1Timer();  // locks on the blocks at row 16 and spawns on the block at row 1
    EXPECT_EQ(Window.TakeCalls(), (Calls{"DrawPreview", "Draw"}));
    EXPECT_TRUE(S().Playing);
    EXPECT_EQ(S().PieceY, 0);
    Engine.TTimer1Timer();  // cannot fall: it locks in the entry row and the game ends
    EXPECT_FALSE(S().Playing);
    EXPECT_EQ(Window.GameOverDialogs, 1);
}

TEST_F(GameFlowTest, PauseBeforeTheFirstGameDoesNothing) {
    Engine.PauzaTSpeedButtonClick();
    EXPECT_EQ(Window.TakeCalls(), Calls{});
    EXPECT_TRUE(Window.Enabled);
}

TEST_F(GameFlowTest, PauseAndResumeFlipCheckTimerAndCaption) {
    NewGame();
    Engine.PauzaTSpeedButtonClick();
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Checked 1", "Enabled 0", "PauseCaption Resume"}));
    Engine.PauzaTSpeedButtonClick();
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Checked 0", "Enabled 1", "PauseCaption Pause"}));
}

TEST_F(GameFlowTest, NewGameWhilePausedRunsWithButtonAndCheckReset) {
    NewGame();
    Engine.PauzaTSpeedButtonClick();
    Engine.SpeedButton2Click();
    EXPECT_TRUE(Window.Enabled);
    EXPECT_FALSE(Window.Checked);
    EXPECT_EQ(Window.PauseCaption, "Pause");
}

// Enter during a game drops it without a dialog.
TEST_F(GameFlowTest, NewGameDuringAGameShowsNoDialog) {
    NewGame();
    Engine.TTimer1Timer();
    Engine.SpeedButton2Click();
    EXPECT_EQ(Window.GameOverDialogs, 0);
    EXPECT_EQ(S().PieceY, 0);
    EXPECT_TRUE(S().Playing);
}

struct PhaseRow {
    const char* Description{};
    Phase State{};
    bool Playing{};
    bool TimerEnabled{};
    int Interval{};
    int BlinkCount{};
    bool Checked{};
    bool PauseEnabled{};
    const char* PauseCaption{};
    bool TicksUnseen{};
};

void PrintTo(const PhaseRow& row, std::ostream* os) {
    *os << row.Description;
}

class StateTable : public PhaseTest, public ::testing::WithParamInterface<PhaseRow> {};

// What each state shows of the game, the timer, the check mark and the Pause button.
TEST_P(StateTable, EachStateHoldsItsRow) {
    const PhaseRow& row = GetParam();
    Reach(row.State);
    EXPECT_EQ(S().Playing, row.Playing);
    EXPECT_EQ(Window.Enabled, row.TimerEnabled);
    EXPECT_EQ(Window.Interval, row.Interval);
    EXPECT_EQ(S().BlinkCount, row.BlinkCount);
    EXPECT_EQ(Window.Checked, row.Checked);
    EXPECT_EQ(Window.PauseEnabled, row.PauseEnabled);
    EXPECT_EQ(Window.PauseCaption, row.PauseCaption);
    EXPECT_EQ(Engine.TicksUnseen(), row.TicksUnseen);
}

// The window's own start-up leaves the Pause button disabled and captioned "Pause". Only before
// the first game may the timer sleep through its ticks: in every other state a tick shows.
INSTANTIATE_TEST_SUITE_P(
    States, StateTable,
    ::testing::Values(PhaseRow{"not started", Phase::NotStarted, false, true, 500, 0, false, false, "Pause", true},
                      PhaseRow{"falling", Phase::Falling, true, true, 500, 0, false, true, "Pause"},
                      PhaseRow{"flashing", Phase::Flashing, true, true, 20, 6, false, true, "Pause"},
                      PhaseRow{"paused", Phase::Paused, true, false, 500, 0, true, true, "Resume"},
                      PhaseRow{"paused in flash", Phase::PausedInFlash, true, false, 20, 6, true, true, "Resume"},
                      PhaseRow{"ended", Phase::Ended, false, false, 500, 0, false, true, "Pause"}),
    CaseName{});

}  // namespace
}  // namespace brikon::test

/*
 * Plays seeded random games on a real GameEngine joined to a FakeWindow and holds the engine to a
 * set of rules after each step. Act picks one event by a random roll, Play keeps its own count of
 * the score and lines that event should have earned, and CheckInvariants then compares engine,
 * window and count. The first broken rule is stored as text in Failure, which ends the game's loop
 * and fails the test. A greedy player steers many of the pieces, so that rows really fill up.
 */
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Placement.h"
#include "engine/Shapes.h"
#include "tests/engine/FakeWindow.h"
#include "tests/support/EngineState.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// The seeds are 1 to 200, so every run plays the same games.
inline constexpr int Games = 200;
inline constexpr int MaxStepsPerGame = 5000;
// Counted over the whole of Play and not reset by a later Enter: the 21st step that ends without a
// game in progress leaves the loop.
inline constexpr int StepsAfterGameOver = 20;

// Indexed by the number of rows cleared at once, so two rows give 40. Play limits the index to 4,
// the last entry.
constexpr std::array<std::uint16_t, 5> PointsForRows{0, 10, 40, 70, 100};
// The timer periods CheckTimerAndButton accepts. It searches the whole list, so the order of the
// entries has no effect.
constexpr std::array<std::uint16_t, 13> KnownIntervals{500, 450, 370, 310, 290, 250, 210, 170, 130, 100, 20, 10, 120};

// One object is passed through all the games, so these are totals of the whole run, apart from
// HighestLevel, which is a maximum.
struct SoakFigures {
    long Steps{0};
    long Ticks{0};
    long Keys{0};
    long Flashes{0};
    long RowsCleared{0};
    long GameOvers{0};
    unsigned HighestLevel{0};
};

// Where the driver steers the current piece: a rotation and a box column.
struct Plan {
    int Rotation{0};
    // The column of the box's left edge, not of the first block. An upright bar fills box column
    // 1, so with Column 4 it stands in grid column 5.
    int Column{4};
};

// A plain greedy player: drop the piece in every rotation and column, prefer
// full rows, then few holes, then a low stack. It keeps games long enough for
// flashes and level changes; the rules under test never see it.
int PlacementValue(WellGrid grid, const PieceFlags& cells, int boxX, int landingY) {
    // The grid was passed by value, so the piece is written into a copy and the engine's well
    // stays untouched. Box cell 5 is column 1, row 1 of the box: with boxX 3 and landingY 10 it
    // fills grid[4][11].
    for (int i = 0; i < BoxCells; ++i) {
        if (cells[i] != 0) {
            grid[boxX + i % BoxSize][landingY + i / BoxSize] = 1;
        }
    }
    int full = 0;
    for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
        bool rowFull = true;
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
            rowFull = rowFull && grid[column][row] != EmptyCell;
        }
        full += rowFull ? 1 : 0;
    }
    int holes = 0;
    int bumps = 0;
    int highest = 0;
    // Marks that there is no column to the left yet, so the first column adds nothing to bumps.
    int previousHeight = -1;
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        int height = 0;
        for (int row = EntryRow; row <= LastPlayRow; ++row) {
            if (grid[column][row] != EmptyCell) {
                // Rows are scanned from the top, so the first block found sets the height and
                // lower ones cannot raise it. With 17 as the last row, a top block in row 15 gives
                // height 3.
                height = std::max(height, LastPlayRow + 1 - row);
            } else if (height > 0) {
                // An empty cell below a block of the same column. Empty cells above the stack are
                // not counted, as height is still 0 there.
                ++holes;
            }
        }
        bumps += previousHeight < 0 ? 0 : std::abs(height - previousHeight);
        highest = std::max(highest, height);
        previousHeight = height;
    }
    // One full row weighs as much as five holes. Full rows are not taken out first, so they still
    // count towards the heights. One full row, 2 holes, 4 bumps and a highest column of 5 give 100
    // - 40 - 12 - 10 = 38.
    return 100 * full - 20 * holes - 3 * bumps - 2 * highest;
}

// Tries each rotation in each column from the piece's present row, lets it fall to the last free
// row and keeps the best value. Whether the piece can get there sideways is not looked at; Steer
// deals with a blocked way. If nothing fits, the default plan is returned, and on equal values the
// first one found stays.
Plan BestPlan(const GameState& s) {
    Plan best;
    int bestValue = -1000000;
    for (int rotation = 0; rotation < Rotations; ++rotation) {
        const PieceFlags cells = DecodeShape(ShapeTable[s.PieceType][rotation]);
        // Starts at 0, the wall column, because a shape may leave the left column of its box
        // empty. An upright bar reaches grid column 1 only with its box at column 0.
        for (int column = 0; column <= LastPlayColumn; ++column) {
            int y = s.PieceY;
            if (!PlacementFree(s.Grid, column, y, cells)) {
                continue;
            }
            while (PlacementFree(s.Grid, column, y + 1, cells)) {
                ++y;
            }
            const int value = PlacementValue(s.Grid, cells, column, y);
            if (value > bestValue) {
                bestValue = value;
                best = Plan{rotation, column};
            }
        }
    }
    return best;
}

// Plays random games: ticks only while the timer would tick, keys as a player
// presses them, the Resume button now and then, and rarely Enter with new
// settings. After every step the rules that must always hold are checked.
class SoakGame {
public:
    // The choices of the driver and the engine's clock values come from separate generators, so
    // the number of times the engine asks for the clock does not shift the driver's sequence. The
    // product wraps as unsigned arithmetic. The lambdas hold this, so a SoakGame must stay where
    // it was built.
    explicit SoakGame(std::uint32_t seed)
        : Driver(seed),
          Clock(seed * 7919u + 1u),
          Engine(Window, [this] { return static_cast<std::uint32_t>(Clock()); }) {
        Window.Recording = false;
        // Fixes the order at the end of a game: when the dialog appears, the timer must already be
        // off while Playing is still set.
        Window.OnGameOverDialog = [this] {
            if (Window.Enabled || !StateOf(Engine).Playing) {
                Fail("game-over dialog shown with the timer running or the game already stopped");
            }
        };
        Engine.InitialiseGame();
    }

    void Play(SoakFigures& figures) {
        // Ticks before any game has been started. The dialog hook is already in place, so a
        // game-over dialog here would be recorded as a failure.
        for (int tick = 0; tick < 3; ++tick) {
            Engine.TTimer1Timer();
        }
        StartNewGame();
        int afterGameOver = 0;
        for (int step = 0; step < MaxStepsPerGame && Failure.empty(); ++step) {
            Step = step;
            // Read before Act, since the event itself may change both counts.
            const std::uint8_t blinkBefore = StateOf(Engine).BlinkCount;
            const std::uint8_t clearedBefore = StateOf(Engine).ClearedCount;
            const int dialogsBefore = Window.GameOverDialogs;
            const bool ticked = Act(figures);
            // Credits are expected on the tick that finds BlinkCount at 1, not when the rows fill.
            // Two rows then add 2 lines and 40 points. The casts wrap the sums at 65536, so 65500
            // plus 100 becomes 64.
            if (ticked && blinkBefore == 1) {
                ExpectedLines = static_cast<std::uint16_t>(ExpectedLines + clearedBefore);
                ExpectedScore =
                    static_cast<std::uint16_t>(ExpectedScore + PointsForRows[std::min<int>(clearedBefore, 4)]);
                ++figures.Flashes;
                figures.RowsCleared += clearedBefore;
            }
            if (Window.GameOverDialogs != dialogsBefore) {
                ++figures.GameOvers;
            }
            ++figures.Steps;
            figures.HighestLevel = std::max(figures.HighestLevel, CurrentLevel(StateOf(Engine)));
            CheckInvariants();
            if (!StateOf(Engine).Playing && ++afterGameOver > StepsAfterGameOver) {
                break;
            }
        }
    }

    // Empty as long as no rule has been broken; Play stops and the test fails once it holds text.
    std::string Failure{};

private:
    // One random event; true when it was a tick of the timer.
    bool Act(SoakFigures& figures) {
        // Out of 10000: Enter, the Resume button while paused, a tick, Esc, a
        // random key; the rest steer the piece.
        constexpr int enter = 3;
        // The limits are cumulative, so their order matters: a roll of 2550 is Esc, 3000 a random
        // key, and 5000 goes to Steer. Rolls from 3 to 999 resume a paused game and otherwise
        // count as tick rolls.
        constexpr int resume = 1000;
        constexpr int tick = 2500;
        constexpr int escape = 2600;
        constexpr int randomKey = 3300;
        const int roll = static_cast<int>(Driver() % 10000);
        if (roll < enter) {
            StartNewGame();
            return false;
        }
        if (Window.Checked && roll < resume) {
            Engine.PauzaTSpeedButtonClick();  // only the button resumes
            return false;
        }
        if (roll < tick) {
            // A stopped timer sends no ticks. The step is still used up, and false keeps Play from
            // crediting a flash.
            if (!Window.Enabled || Window.Interval == 0) {
                return false;
            }
            ++figures.Ticks;
            Engine.TTimer1Timer();
            return true;
        }
        // Listing a key twice doubles its chance: the four piece keys come up 2 times in 9 each,
        // the last entry once.
        constexpr std::array<GameKey, 9> keys{GameKey::Left, GameKey::Left, GameKey::Right, GameKey::Right, GameKey::Up,
                                              GameKey::Up,   GameKey::Down, GameKey::Down,  GameKey{32}};
        ++figures.Keys;
        if (roll < escape) {
            Engine.FormKeyDown(GameKey::Escape);
        } else if (roll < randomKey) {
            Engine.FormKeyDown(keys[Driver() % keys.size()]);
        } else {
            Steer();
        }
        return false;
    }

    // A blocked step gives up the rest of the plan: the piece drops where it is.
    void Steer() {
        const GameState& s = StateOf(Engine);
        const GameKey key = SteeringKey();
        // A copy of the values, while s is a reference and shows the new state after the key
        // press. Comparing the two tells whether the key had any effect.
        const auto before = std::tuple{s.PieceX, s.PieceRotation};
        Engine.FormKeyDown(key);
        if (key != GameKey::Down && before == std::tuple{s.PieceX, s.PieceRotation}) {
            // Makes the present place the target, so the next call gets Down. A piece stuck at
            // column 3 on its way to 6 is given target column 3.
            Target = Plan{s.PieceRotation % Rotations, s.PieceX};
        }
    }

    // Mostly the key that brings the piece towards its plan, made afresh for each new piece.
    GameKey SteeringKey() {
        const GameState& s = StateOf(Engine);
        // A changed number of preview draws stands for a new piece. PlannedPiece starts at -1,
        // which no count equals, so the first call makes a plan.
        if (PlannedPiece != Window.PreviewDraws) {
            // One plan in ten is random, to reach positions the greedy player would avoid. The
            // braces fix the order of the two draws, rotation before column, which keeps a seed
            // repeatable.
            Target = Driver() % 10 == 0 ? Plan{static_cast<int>(Driver() % 4), static_cast<int>(Driver() % 10)}
                                        : BestPlan(s);
            PlannedPiece = Window.PreviewDraws;
        }
        // PieceRotation is a running counter, so it is reduced first: 6 stands for rotation 2.
        // Turning comes before moving sideways, and Down follows once both match.
        if (s.PieceRotation % Rotations != Target.Rotation) {
            return GameKey::Up;
        }
        if (s.PieceX != Target.Column) {
            return s.PieceX < Target.Column ? GameKey::Right : GameKey::Left;
        }
        return GameKey::Down;
    }

    // Enter, with settings as the hidden menus could have left them.
    void StartNewGame() {
        // The settings have to be in the state before Enter is sent. The start level is 1 to 9.
        StateOf(Engine).StartLevel = static_cast<std::uint8_t>(1 + Driver() % 9);
        // Mostly few starting rows: their holes end a game fast, and long games reach the flashes and levels.
        StateOf(Engine).Difficulty = static_cast<std::uint8_t>(Driver() % 4 == 0 ? Driver() % 10 : Driver() % 3);
        // A new game starts with points for its settings: difficulty 2 and start level 3 give (2 +
        // 3 - 1) * 500 = 2000. The largest value, 8500, fits the type.
        ExpectedScore = static_cast<std::uint16_t>((StateOf(Engine).Difficulty + StateOf(Engine).StartLevel - 1) * 500);
        ExpectedLines = 0;
        Engine.FormKeyDown(GameKey::Enter);
    }

    // Keeps the first message only, as later ones may just follow from it. The checks return its
    // void result to leave early.
    void Fail(const std::string& what) {
        if (Failure.empty()) {
            std::ostringstream text;
            text << "step " << Step << ": " << what;
            Failure = text.str();
        }
    }

    // The order decides which message is reported when one step breaks several rules.
    void CheckInvariants() {
        CheckWell();
        CheckPiece();
        CheckFlash();
        CheckTimerAndButton();
        CheckCounters();
    }

    void CheckWell() {
        const WellGrid& grid = StateOf(Engine).Grid;
        // The walls begin below the entry row and include both floor corners.
        for (int row = FirstPlayRow; row <= FloorRow; ++row) {
            if (grid[LeftWallColumn][row] != WallCell || grid[RightWallColumn][row] != WallCell) {
                return Fail("wall broken at row " + std::to_string(row));
            }
        }
        for (int column = 0; column < GridColumns; ++column) {
            if (grid[column][FloorRow] != WallCell || grid[column][GridRows - 1] != EmptyCell) {
                return Fail("floor or the row below it changed at column " + std::to_string(column));
            }
        }
        if (grid[LeftWallColumn][EntryRow] != EmptyCell || grid[RightWallColumn][EntryRow] != EmptyCell) {
            return Fail("a block beside the well in the entry row");
        }
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
            for (int row = EntryRow; row <= LastPlayRow; ++row) {
                // The limit also catches a wall value of 9 that has strayed into the playfield.
                if (grid[column][row] > 7) {
                    return Fail("cell value " + std::to_string(grid[column][row]) + " in the well");
                }
            }
        }
    }

    void CheckPiece() {
        const GameState& s = StateOf(Engine);
        // Must come first, because both types are used as indexes into ShapeTable below.
        if (s.PieceType >= PieceTypes || s.NextType >= PieceTypes) {
            return Fail("piece type out of range");
        }
        if (s.PieceCells != DecodeShape(ShapeTable[s.PieceType][s.PieceRotation % Rotations])) {
            return Fail("PieceCells differ from the shape of the piece");
        }
        if (s.NextCells != DecodeShape(ShapeTable[s.NextType][0])) {
            return Fail("NextCells differ from the next type");
        }
        if (!s.Playing) {
            return;
        }
        for (int i = 0; i < BoxCells; ++i) {
            if (s.PieceCells[i] == 0) {
                continue;
            }
            const int column = s.PieceX + i % BoxSize;
            const int row = s.PieceY + i / BoxSize;
            // The blocks are tested, not the box: an upright bar with PieceX 0 has its blocks in
            // column 1 and passes, though its box overlaps the wall. There is no test against an
            // upper limit.
            if (column < FirstPlayColumn || column > LastPlayColumn || row > LastPlayRow) {
                return Fail("piece cell outside the playfield at " + std::to_string(column) + "," +
                            std::to_string(row));
            }
        }
    }

    void CheckFlash() {
        const GameState& s = StateOf(Engine);
        if (s.BlinkCount > 6) {
            return Fail("BlinkCount " + std::to_string(s.BlinkCount));
        }
        if (s.BlinkCount == 0) {
            return;
        }
        // Bounds ClearedCount before it drives the loop over ClearedRows.
        if (!s.Playing || s.ClearedCount == 0 || s.ClearedCount > PlayRows) {
            return Fail("a flash without a game or without rows");
        }
        for (int k = 0; k < s.ClearedCount; ++k) {
            const int row = s.ClearedRows[k];
            // Rows must rise strictly, which also rules out duplicates: 15, 17 passes, while 17,
            // 15 and 15, 15 fail.
            if (row < FirstPlayRow || row > LastPlayRow || (k > 0 && row <= s.ClearedRows[k - 1])) {
                return Fail("flashing rows not in order within the playfield");
            }
        }
    }

    void CheckTimerAndButton() {
        const GameState& s = StateOf(Engine);
        if (!std::count(KnownIntervals.begin(), KnownIntervals.end(), Window.Interval)) {
            return Fail("timer period " + std::to_string(Window.Interval));
        }
        if (!Window.PauseEnabled || Window.PauseCaption != (Window.Checked ? "Resume" : "Pause")) {
            return Fail("Pause button out of step with the check mark");
        }
        // Checked means paused, so during a game exactly one of the two flags must be set.
        if (s.Playing && Window.Enabled == Window.Checked) {
            return Fail("timer running while paused, or stopped while playing");
        }
        if (!s.Playing && (Window.Enabled || s.BlinkCount != 0)) {
            return Fail("timer running or flash under way after game over");
        }
    }

    void CheckCounters() {
        const GameState& s = StateOf(Engine);
        // Compares the engine with the count kept by Play and StartNewGame; the labels are then
        // compared with the engine's own values.
        if (s.Score != ExpectedScore || s.Lines != ExpectedLines) {
            return Fail("Score " + std::to_string(s.Score) + "/Lines " + std::to_string(s.Lines) + ", credits made " +
                        std::to_string(ExpectedScore) + "/" + std::to_string(ExpectedLines));
        }
        if (Window.ScoreCaption != std::to_string(s.Score) || Window.LinesCaption != std::to_string(s.Lines) ||
            Window.LevelCaption != std::to_string(CurrentLevel(s))) {
            return Fail("labels differ from the counters");
        }
    }

    std::mt19937 Driver{};
    std::mt19937 Clock{};
    FakeWindow Window{};
    // Declared after Clock and Window because members are built in this order, and the engine is
    // given both.
    GameEngine Engine;
    std::uint16_t ExpectedScore{0};
    std::uint16_t ExpectedLines{0};
    int Step{0};
    Plan Target{};
    int PlannedPiece{-1};  // the piece the plan is for, counted by its preview
};

// The game number is one below its seed, so a failure in game 17 can be replayed with seed 18. The
// ASSERT ends the run at the first failing game.
TEST(Soak, RandomGamesKeepEveryRule) {
    SoakFigures figures;
    const auto start = std::chrono::steady_clock::now();
    for (int game = 0; game < Games; ++game) {
        SoakGame soak(static_cast<std::uint32_t>(game + 1));
        soak.Play(figures);
        ASSERT_TRUE(soak.Failure.empty()) << "game " << game << ", " << soak.Failure;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "soak: " << Games << " games, " << figures.Steps << " steps (" << figures.Ticks << " ticks, "
              << figures.Keys << " keys), " << figures.Flashes << " flashes, " << figures.RowsCleared
              << " rows cleared, " << figures.GameOvers << " game overs, highest level " << figures.HighestLevel << ", "
              << seconds << " s\n";
    // Without these two a run that never cleared a row or never ended a game would pass and prove
    // little.
    EXPECT_GT(figures.Flashes, 0);
    EXPECT_GT(figures.GameOvers, 0);
}

}  // namespace
}  // namespace brikon::test

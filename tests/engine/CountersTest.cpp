/*
 * Checks how score, lines, level and timer interval move together when a game starts and when rows
 * are credited. The tests set the engine's state through S(), call one engine method and read the
 * captions or the ordered call record of the window. The level shown is the starting level plus
 * one for every ten lines, and the interval follows from that level. TakeCalls also empties the
 * record, so a test can discard earlier calls before the step it examines.
 */
#include "tests/engine/EngineFixture.h"
#include "tests/support/CaseName.h"

#include <ostream>

namespace brikon::test {
namespace {

using CountersTest = EngineTest;

// Score is the expected start bonus, 500 for each level above 1 and for each step of difficulty:
// level 3 with difficulty 2 gives (2 + 2) * 500 = 2000.
struct StartCase {
    const char* Description{};
    int StartLevel{};
    int Difficulty{};
    int Score{};
    const char* Level{};
    int Interval{};
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.Description;
}

// The table needs a suite of its own, because its instantiation feeds every TEST_P of the suite it
// names.
class NewGameCounters : public EngineTest, public ::testing::WithParamInterface<StartCase> {};

// The start bonus depends on both settings; the speed on the level alone.
TEST_P(NewGameCounters, StartBonusLabelsAndSpeed) {
    const StartCase& c = GetParam();
    S().StartLevel = static_cast<std::uint8_t>(c.StartLevel);
    S().Difficulty = static_cast<std::uint8_t>(c.Difficulty);
    // Leftovers of an earlier game: the new game must replace both values, not add to them.
    S().Score = 1234;
    S().Lines = 77;
    Engine.SpeedButton2Click();
    EXPECT_EQ(S().Score, c.Score);
    EXPECT_EQ(S().Lines, 0);
    EXPECT_EQ(Window.ScoreCaption, std::to_string(c.Score));
    EXPECT_EQ(Window.LevelCaption, c.Level);
    EXPECT_EQ(Window.LinesCaption, "0");
    EXPECT_EQ(Window.Interval, c.Interval);
}

INSTANTIATE_TEST_SUITE_P(Settings, NewGameCounters,
                         ::testing::Values(StartCase{"level 1 difficulty 0", 1, 0, 0, "1", 500},
                                           StartCase{"level 3 difficulty 2", 3, 2, 2000, "3", 370},
                                           StartCase{"level 9 difficulty 9", 9, 9, 8500, "9", 130},
                                           StartCase{"level 9 difficulty 0", 9, 0, 4000, "9", 130},
                                           StartCase{"level 1 difficulty 9", 1, 9, 4500, "1", 500},
                                           StartCase{"level 5 difficulty 1", 5, 1, 2500, "5", 290}),
                         CaseName{});

// One row earns 10 points and each further row 30 more, up to 100 for four.
struct CreditCase {
    const char* Description{};
    int Rows{};
    int Points{};
};

void PrintTo(const CreditCase& c, std::ostream* os) {
    *os << c.Description;
}

class Credit : public EngineTest, public ::testing::WithParamInterface<CreditCase> {};

// Points depend on the rows removed at once, never on the level; more than
// four rows at once earn the four-row points but all count as lines.
TEST_P(Credit, PointsForRowsAtOnceAreTheSameAtEveryLevel) {
    const CreditCase& c = GetParam();
    // CreditLines adds to the state, so score and lines are set again for each starting level.
    for (int startLevel : {1, 5, 9}) {
        S().StartLevel = static_cast<std::uint8_t>(startLevel);
        S().Score = 500;
        S().Lines = 3;
        Engine.CreditLines(static_cast<std::uint8_t>(c.Rows));
        EXPECT_EQ(S().Score, 500 + c.Points) << "level " << startLevel;
        EXPECT_EQ(S().Lines, 3 + c.Rows);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Credit,
                         ::testing::Values(CreditCase{"1 row", 1, 10}, CreditCase{"2 rows", 2, 40},
                                           CreditCase{"3 rows", 3, 70}, CreditCase{"4 rows", 4, 100},
                                           CreditCase{"5 rows", 5, 100}, CreditCase{"9 rows", 9, 100},
                                           CreditCase{"17 rows", 17, 100}),
                         CaseName{});

// Three rows add 70 to the 40 points and bring the lines to 8, still short of ten, so level 2 and
// its interval are written again unchanged. The labels and the interval are written at every
// credit, in this order.
TEST_F(CountersTest, CreditWritesTheLabelsThenTheSpeed) {
    S().StartLevel = 2;
    S().Score = 40;
    S().Lines = 5;
    Engine.CreditLines(3);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Score 110", "Level 2", "Lines 8", "Interval 450"}));
}

TEST_F(CountersTest, WorkedExampleFromLevelThreeWithTwoStartingRows) {
    S().StartLevel = 3;
    S().Difficulty = 2;
    Engine.SpeedButton2Click();
    ASSERT_EQ(S().Score, 2000);
    ASSERT_EQ(Window.Interval, 370);
    // Drops the calls made by starting the game.
    Window.TakeCalls();
    // Eight single rows earn 8 * 10 points on top of the 2000 and leave the lines at 8, so neither
    // level nor speed may move yet.
    for (int single = 0; single < 8; ++single) {
        Engine.CreditLines(1);
        EXPECT_EQ(Window.Interval, 370);
        EXPECT_EQ(Window.LevelCaption, "3");
    }
    EXPECT_EQ(S().Score, 2080);
    EXPECT_EQ(S().Lines, 8);
    Window.TakeCalls();
    // Two rows at once earn 40 points and take the lines from 8 to 10, which raises the level from
    // 3 to 4 within the same credit.
    Engine.CreditLines(2);
    EXPECT_EQ(S().Score, 2120);
    EXPECT_EQ(S().Lines, 10);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Score 2120", "Level 4", "Lines 10", "Interval 310"}));
}

TEST_F(CountersTest, CreditThatCrossesNoMultipleOfTenKeepsLevelAndSpeed) {
    // The credit ends at 7 lines, below the first multiple of ten.
    S().Lines = 3;
    Engine.CreditLines(4);
    EXPECT_EQ(Window.LevelCaption, "1");
    EXPECT_EQ(Window.Interval, 500);
}

struct SpeedCase {
    const char* Description{};
    int Level{};
    int Interval{};
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.Description;
}

class Speed : public EngineTest, public ::testing::WithParamInterface<SpeedCase> {};

// Level 11 and above keep level 10's pace instead of reading past the table.
TEST_P(Speed, LevelGivesItsInterval) {
    const SpeedCase& c = GetParam();
    for (int startLevel : {1, 9}) {
        // A game never stands below its starting level, and the subtraction below would turn
        // negative.
        if (c.Level < startLevel) {
            continue;
        }
        S().StartLevel = static_cast<std::uint8_t>(startLevel);
        // The extra 9 is the highest line count still on this level, which shows that the division
        // rounds down. Level 6000 from level 1 needs 59999 lines, which still fits in 16 bits.
        S().Lines = static_cast<std::uint16_t>((c.Level - startLevel) * 10 + 9);
        Engine.LevelSpeed();
        EXPECT_EQ(Window.Interval, c.Interval) << "from level " << startLevel;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Speed,
                         ::testing::Values(SpeedCase{"level 1", 1, 500}, SpeedCase{"level 2", 2, 450},
                                           SpeedCase{"level 3", 3, 370}, SpeedCase{"level 4", 4, 310},
                                           SpeedCase{"level 5", 5, 290}, SpeedCase{"level 6", 6, 250},
                                           SpeedCase{"level 7", 7, 210}, SpeedCase{"level 8", 8, 170},
                                           SpeedCase{"level 9", 9, 130}, SpeedCase{"level 10", 10, 100},
                                           SpeedCase{"level 11", 11, 100}, SpeedCase{"level 12", 12, 100},
                                           SpeedCase{"level 6000", 6000, 100}),
                         CaseName{});

TEST_F(CountersTest, ReachingLevelElevenShowsItAndKeepsTheFastestPace) {
    S().StartLevel = 9;
    // One more row makes 20 lines and level 9 + 2 = 11: the label shows the true level while the
    // interval stays at 100.
    S().Lines = 19;
    Engine.CreditLines(1);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Score 10", "Level 11", "Lines 20", "Interval 100"}));
}

// Both counters are 16 bits wide: 65530 + 10 leaves 4, and 65535 + 1 lines leaves 0. The level is
// worked out from the wrapped lines, so it falls back to the starting level 4 and the speed goes
// with it. Later, 65500 + 100 leaves 64.
TEST_F(CountersTest, ScoreAndLinesWrapAt65536) {
    S().Score = 65530;
    S().Lines = 65535;
    S().StartLevel = 4;
    Engine.CreditLines(1);
    EXPECT_EQ(S().Score, 4);
    EXPECT_EQ(S().Lines, 0);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Score 4", "Level 4", "Lines 0", "Interval 310"}));
    S().Score = 65500;
    Engine.CreditLines(4);
    EXPECT_EQ(S().Score, 64);
}

TEST_F(CountersTest, LabelsArePlainDecimals) {
    S().Score = 65535;
    S().Lines = 65535;
    S().StartLevel = 9;
    // ShowCounters writes the three labels and no interval. The level is 9 + 65535 / 10 = 9 + 6553
    // = 6562, well beyond the last distinct speed.
    Engine.ShowCounters();
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Score 65535", "Level 6562", "Lines 65535"}));
}

// A new starting level shows and applies only at the next credit, over the
// score already earned.
TEST_F(CountersTest, ChangedStartLevelTakesEffectAtTheNextCredit) {
    NewGame();
    S().Lines = 12;
    S().StartLevel = 6;
    // Changing the setting alone must not touch the window; this also confirms that NewGame leaves
    // no recorded calls behind.
    EXPECT_EQ(Window.TakeCalls(), Calls{});
    // The new start level counts with the lines already made: 6 + 13 / 10 gives 7. The score rises
    // by the 10 points of one row, with no bonus for the higher start.
    Engine.CreditLines(1);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Score 10", "Level 7", "Lines 13", "Interval 210"}));
}

}  // namespace
}  // namespace brikon::test

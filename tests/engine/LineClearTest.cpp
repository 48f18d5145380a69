#include "tests/engine/EngineFixture.h"

#include <algorithm>

namespace brikon::test {
namespace {

inline constexpr int Bar = 6;

class LineClearTest : public EngineTest {
protected:
    void SetUp() override { NewGame(); }

    // Runs one tick and gives the calls it made.
    Calls Tick() {
        Engine.TTimer1Timer();
        return Window.TakeCalls();
    }

    // An upright bar in column 1 over rows top..top+3, resting on the floor or on a block.
    void DropBarInColumnOne(int top) { Place(Bar, 0, 0, top); }

    // Rows that a bar in column 1 will complete.
    void FillAllButColumnOne(std::initializer_list<int> rows) {
        for (int row : rows) {
            FillRow(row, 1);
        }
    }

    void MarkRow(int row, std::uint8_t base) {
        PlayRow cells = Marked(base);
        cells[0] = EmptyCell;  // column 1 stays open for the bar
        SetRow(row, cells);
    }

    void RunFlash() {
        while (S().BlinkCount > 0) {
            Engine.TTimer1Timer();
        }
        Window.TakeCalls();
    }
};

// The whole flash of one row 17, every call and interval in order.
TEST_F(LineClearTest, SingleRowFlashesThreeTimesThenGoes) {
    FillAllButColumnOne({17});
    MarkRow(16, 2);
    MarkRow(15, 5);
    MarkRow(1, 8);
    DropBarInColumnOne(14);
    const PlayRow row17BeforeLock = Row(17);
    const PlayRow row1 = Row(1);
    const std::uint8_t nextType = S().NextType;

    EXPECT_EQ(Tick(), Calls{"Interval 20"});
    EXPECT_EQ(S().BlinkCount, 6);
    EXPECT_EQ(S().ClearedCount, 1);
    EXPECT_EQ(S().ClearedRows[0], 17);
    PlayRow full = row17BeforeLock;
    full[0] = 7;
    ASSERT_EQ(Row(17), full);
    EXPECT_EQ(S().SavedRows[0], full);
    PlayRow bar16 = Row(16);
    PlayRow bar15 = Row(15);
    PlayRow bar14 = Row(14);

    const std::array<int, 5> intervals{10, 120, 10, 120, 10};
    for (int tick = 1; tick <= 5; ++tick) {
        SCOPED_TRACE("flash tick " + std::to_string(tick));
        EXPECT_EQ(Tick(), (Calls{"Interval " + std::to_string(intervals[tick - 1]), "Draw"}));
        EXPECT_EQ(S().BlinkCount, 6 - tick);
        EXPECT_EQ(Row(17), tick % 2 == 1 ? PlayRow{} : full);
        EXPECT_EQ(Row(16), bar16);
        EXPECT_EQ(Window.ScoreCaption, "0");
    }
    EXPECT_EQ(Tick(), (Calls{"Interval 120", "DrawBackground", "Score 10", "Level 1", "Lines 1", "Interval 500",
                             "DrawPreview", "Draw", "Draw"}));
    EXPECT_EQ(S().BlinkCount, 0);
    EXPECT_EQ(S().Score, 10);
    EXPECT_EQ(S().Lines, 1);
    EXPECT_EQ(Row(17), bar16);
    EXPECT_EQ(Row(16), bar15);
    EXPECT_EQ(Row(15), bar14);
    EXPECT_EQ(Row(2), row1);
    EXPECT_EQ(Row(1), PlayRow{});
    EXPECT_EQ(S().Grid[0][17], 9);
    EXPECT_EQ(S().PieceType, nextType);
    EXPECT_EQ(S().PieceY, 0);
    EXPECT_EQ(S().PieceX, 4);
}

// Rows 15 and 17: the row between them ends up at 17, and everything above
// row 15 moves down by two.
TEST_F(LineClearTest, NonAdjacentRowsGoTogether) {
    FillAllButColumnOne({15, 17});
    MarkRow(16, 1);
    MarkRow(14, 3);
    MarkRow(13, 4);
    MarkRow(12, 6);
    DropBarInColumnOne(14);
    Tick();
    ASSERT_EQ(S().ClearedCount, 2);
    EXPECT_EQ(S().ClearedRows[0], 15);
    EXPECT_EQ(S().ClearedRows[1], 17);
    const PlayRow row16 = Row(16);
    const PlayRow row14 = Row(14);
    const PlayRow row13 = Row(13);
    const PlayRow row12 = Row(12);
    RunFlash();
    EXPECT_EQ(Row(17), row16);
    EXPECT_EQ(Row(16), row14);
    EXPECT_EQ(Row(15), row13);
    EXPECT_EQ(Row(14), row12);
    for (int row = 1; row <= 13; ++row) {
        EXPECT_EQ(Row(row), PlayRow{}) << "row " << row;
    }
    EXPECT_EQ(S().Score, 40);
    EXPECT_EQ(S().Lines, 2);
}

TEST_F(LineClearTest, FourRowsEarnAHundredPoints) {
    FillAllButColumnOne({14, 15, 16, 17});
    MarkRow(13, 2);
    MarkRow(12, 5);
    const PlayRow row13 = Row(13);
    const PlayRow row12 = Row(12);
    DropBarInColumnOne(14);
    Tick();
    ASSERT_EQ(S().ClearedCount, 4);
    RunFlash();
    EXPECT_EQ(Row(17), row13);
    EXPECT_EQ(Row(16), row12);
    EXPECT_EQ(Row(15), PlayRow{});
    EXPECT_EQ(S().Score, 100);
    EXPECT_EQ(S().Lines, 4);
    EXPECT_EQ(Window.LinesCaption, "4");
}

// A full row 1 goes like any other, and the rows that open at the top are empty.
TEST_F(LineClearTest, FullRowOneIsRemovedWithTheOthers) {
    FillRow(1, 0, 5);
    FillAllButColumnOne({17});
    MarkRow(16, 2);
    MarkRow(2, 4);
    const PlayRow row2 = Row(2);
    DropBarInColumnOne(14);
    Tick();
    ASSERT_EQ(S().ClearedCount, 2);
    EXPECT_EQ(S().ClearedRows[0], 1);
    EXPECT_EQ(S().ClearedRows[1], 17);
    const PlayRow row16 = Row(16);
    RunFlash();
    EXPECT_EQ(Row(1), PlayRow{});
    EXPECT_EQ(Row(2), PlayRow{});
    EXPECT_EQ(Row(3), row2);
    EXPECT_EQ(Row(17), row16);
    EXPECT_EQ(S().Score, 40);
    EXPECT_EQ(S().Lines, 2);
}

// Rows already full before the lock (here from starting rows) are found at the
// lock wherever the piece lands, and more than four go at once.
TEST_F(LineClearTest, NineFullRowsGoAtOnceForFourRowPoints) {
    for (int row = 9; row <= 17; ++row) {
        FillRow(row, 0, static_cast<std::uint8_t>(1 + row % 7));
    }
    S().PieceY = 7;  // the square rests on row 9
    Tick();
    ASSERT_EQ(S().ClearedCount, 9);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(S().ClearedRows[k], 9 + k);
        EXPECT_EQ(S().SavedRows[k], Row(9 + k));
    }
    RunFlash();
    EXPECT_EQ(S().Score, 100);
    EXPECT_EQ(S().Lines, 9);
    for (int row = 1; row <= 15; ++row) {
        EXPECT_EQ(Row(row), PlayRow{}) << "row " << row;
    }
    EXPECT_EQ(Row(16), (PlayRow{0, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Row(17), (PlayRow{0, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
}

class GameOverAtFlashEnd : public LineClearTest {
protected:
    // Every playfield row full: the new piece cannot leave the entry row, and
    // its lock finds all seventeen rows.
    void FillWell() {
        for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
            FillRow(row, 0, static_cast<std::uint8_t>(1 + row % 7));
        }
    }
};

TEST_F(GameOverAtFlashEnd, AllSeventeenRowsFlashAreCreditedThenTheGameEnds) {
    FillWell();
    std::string scoreAtDialog;
    Window.OnGameOverDialog = [&] { scoreAtDialog = Window.ScoreCaption; };
    EXPECT_EQ(Tick(), Calls{"Interval 20"});
    ASSERT_EQ(S().ClearedCount, 17);
    for (int tick = 1; tick <= 5; ++tick) {
        Tick();
    }
    EXPECT_EQ(Tick(), (Calls{"Interval 120", "DrawBackground", "Score 100", "Level 2", "Lines 17", "Interval 450",
                             "Enabled 0", "GameOverDialog", "Draw"}));
    EXPECT_EQ(scoreAtDialog, "100");
    EXPECT_FALSE(S().Playing);
    EXPECT_EQ(S().BlinkCount, 0);
    for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
        EXPECT_EQ(Row(row), PlayRow{}) << "row " << row;
    }
    EXPECT_EQ(S().Grid[4][0], 1);  // the locked piece's top stays in the entry row
    EXPECT_EQ(S().PieceY, 0);
}

// Paused after the first blank, the rows stay blank; after the resume the
// same rows finish the flash.
TEST_F(LineClearTest, PauseFreezesTheFlashAndResumeFinishesTheSameRows) {
    FillAllButColumnOne({16, 17});
    MarkRow(15, 3);
    DropBarInColumnOne(14);
    Tick();
    const PlayRow row15 = Row(15);
    Tick();
    const GameState frozen = S();
    ASSERT_EQ(Row(17), PlayRow{});
    Engine.PauzaTSpeedButtonClick();
    EXPECT_FALSE(Window.Enabled);
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Checked 1", "Enabled 0", "PauseCaption Resume"}));
    Engine.PauzaTSpeedButtonClick();
    EXPECT_EQ(Window.TakeCalls(), (Calls{"Checked 0", "Enabled 1", "PauseCaption Pause"}));
    EXPECT_EQ(S().Grid, frozen.Grid);
    EXPECT_EQ(S().BlinkCount, 5);
    EXPECT_EQ(Window.Interval, 10);
    for (int tick = 2; tick <= 6; ++tick) {
        Tick();
    }
    EXPECT_EQ(S().BlinkCount, 0);
    EXPECT_EQ(Row(17), row15);
    EXPECT_EQ(S().Lines, 2);
    EXPECT_EQ(S().Score, 40);
}

// A new game drops a flash under way: the old game's rows never reach the new well.
TEST_F(LineClearTest, NewGameDuringAFlashCancelsIt) {
    FillAllButColumnOne({16, 17});
    DropBarInColumnOne(14);
    Tick();
    Tick();
    ASSERT_EQ(S().BlinkCount, 5);
    Engine.SpeedButton2Click();
    EXPECT_EQ(S().BlinkCount, 0);
    EXPECT_EQ(S().ClearedCount, 0);
    EXPECT_TRUE(std::all_of(S().ClearedRows.begin(), S().ClearedRows.end(), [](auto r) { return r == 0; }));
    EXPECT_TRUE(
        std::all_of(S().SavedRows.begin(), S().SavedRows.end(), [](const PlayRow& r) { return r == PlayRow{}; }));
    EXPECT_EQ(Window.Interval, 500);
    Window.TakeCalls();
    EXPECT_EQ(Tick(), Calls{"Draw"});
    EXPECT_EQ(S().PieceY, 1);
    for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
        EXPECT_EQ(Row(row), PlayRow{}) << "row " << row;
    }
    EXPECT_EQ(S().Lines, 0);
    EXPECT_EQ(S().Score, 0);
}

}  // namespace
}  // namespace brikon::test

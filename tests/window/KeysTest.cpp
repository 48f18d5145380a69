/*
 * Sends keys to the main window before a game, while it runs, is paused or flashes, and after it
 * ends, and checks which of them act. Most tests compare snapshots of the piece, the timer and the
 * pause controls taken around a key press. Ticks come from the scripted scheduler, so nothing
 * falls between two snapshots unless a test fires one. The fixed seed gives known positions: a new
 * bar has PieceX 4, and one Left makes it 3.
 */
#include "engine/Shapes.h"
#include "tests/support/CaseName.h"
#include "tests/support/ModalWatcher.h"
#include "tests/window/FormFixture.h"

#include <QCheckBox>

#include <ostream>
#include <vector>

namespace brikon::test {
namespace {

// Where the piece stands and what the Pause button says: what the keys can change.
struct Snapshot {
    // The left column of the piece's box, not of its cells: a bar at PieceX 4 stands in grid
    // column 5.
    int PieceX{0};
    int PieceY{0};
    int PieceRotation{0};
    bool Playing{false};
    bool Paused{false};
    bool TimerEnabled{false};
    QString PauseCaption{};
    // Compares every field, so a key counts as ignored when none of them changed; a field added
    // here joins the check.
    bool operator==(const Snapshot&) const = default;
};

class Keys : public FormTest {
protected:
    // Every piece a vertical bar (type 6), so moves and rotations are easy to predict.
    Keys() : FormTest(SeedForEveryPiece(6)) {}

    // Reads the piece from the game state but the pause from the check box and the button, so a
    // control that disagrees with the game shows up too.
    Snapshot Take() const {
        return {S().PieceX,
                S().PieceY,
                S().PieceRotation,
                S().Playing,
                Child<QCheckBox>("Pause1")->isChecked(),
                Form->TimerEnabled(),
                Child<QPushButton>("PauzaTSpeedButton")->text()};
    }
    void StartGameAndLetItFall() {
        Press(Qt::Key_Return);
        ASSERT_TRUE(S().Playing);
        ASSERT_TRUE(Scheduler->Fire());  // out of the entry row, one row down
    }
    void PlayToGameOver() {
        Press(Qt::Key_Return);
        // The game-over dialog is modal and would wait for an answer, so the watcher must be in
        // place before the ticks that end the game.
        ModalWatcher closer(ModalWatcher::Answers::EveryModal);
        // The bound of 20 pieces turns a game that never ends into a failed assertion instead of
        // an endless loop.
        for (int piece = 0; piece < 20 && S().Playing; ++piece) {
            ASSERT_TRUE(TickUntilNextPiece());
        }
        ASSERT_FALSE(S().Playing);
        ASSERT_EQ(closer.Closed(), 1);
    }
    void ExpectIgnored(const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& keys) {
        for (const auto& [key, modifiers] : keys) {
            // A new snapshot for each key keeps a key that does act from being blamed on the ones
            // after it.
            const Snapshot before = Take();
            Press(key, modifiers);
            EXPECT_EQ(Take(), before) << "key " << key;
        }
    }
};

// Return and Enter are left out because they start a game in every state tested here.
const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> ArrowsAndEsc{{Qt::Key_Left, Qt::NoModifier},
                                                                          {Qt::Key_Right, Qt::NoModifier},
                                                                          {Qt::Key_Up, Qt::NoModifier},
                                                                          {Qt::Key_Down, Qt::NoModifier},
                                                                          {Qt::Key_Escape, Qt::NoModifier}};

// The deltas are after minus before, so a key that must do nothing has three zeros.
struct PlayKeyCase {
    const char* Description{};
    Qt::Key Key{Qt::Key_unknown};
    Qt::KeyboardModifiers Modifiers{};
    int DeltaX{0};
    int DeltaY{0};
    int DeltaRotation{0};
};

void PrintTo(const PlayKeyCase& c, std::ostream* out) {
    *out << c.Description;
}

class PlayKeys : public Keys, public ::testing::WithParamInterface<PlayKeyCase> {};

TEST_P(PlayKeys, MoveAndRotateWhateverTheModifiers) {
    const PlayKeyCase& c = GetParam();
    StartGameAndLetItFall();
    const Snapshot before = Take();
    // No tick is fired between the snapshots, so a DeltaY of 1 comes from the key and not from the
    // fall.
    Press(c.Key, c.Modifiers);
    const Snapshot after = Take();
    EXPECT_EQ(after.PieceX - before.PieceX, c.DeltaX);
    EXPECT_EQ(after.PieceY - before.PieceY, c.DeltaY);
    EXPECT_EQ(after.PieceRotation - before.PieceRotation, c.DeltaRotation);
}

INSTANTIATE_TEST_SUITE_P(WhilePlaying, PlayKeys,
                         ::testing::Values(PlayKeyCase{"left", Qt::Key_Left, Qt::NoModifier, -1, 0, 0},
                                           PlayKeyCase{"right", Qt::Key_Right, Qt::NoModifier, 1, 0, 0},
                                           PlayKeyCase{"down", Qt::Key_Down, Qt::NoModifier, 0, 1, 0},
                                           PlayKeyCase{"up", Qt::Key_Up, Qt::NoModifier, 0, 0, 1},
                                           PlayKeyCase{"Ctrl left", Qt::Key_Left, Qt::ControlModifier, -1, 0, 0},
                                           PlayKeyCase{"Shift right", Qt::Key_Right, Qt::ShiftModifier, 1, 0, 0},
                                           PlayKeyCase{"Alt down", Qt::Key_Down, Qt::AltModifier, 0, 1, 0},
                                           PlayKeyCase{"Ctrl up", Qt::Key_Up, Qt::ControlModifier, 0, 0, 1},
                                           // '%' shares its code with the Left arrow's virtual key, but it is no arrow.
                                           PlayKeyCase{"percent", Qt::Key_Percent, Qt::NoModifier, 0, 0, 0},
                                           PlayKeyCase{"left parenthesis", Qt::Key_ParenLeft, Qt::NoModifier, 0, 0, 0},
                                           PlayKeyCase{"space", Qt::Key_Space, Qt::NoModifier, 0, 0, 0},
                                           PlayKeyCase{"tab", Qt::Key_Tab, Qt::NoModifier, 0, 0, 0}),
                         CaseName{});

TEST_F(Keys, HoldingLeftStopsAtTheWallAndABlockedMoveChangesNothing) {
    StartGameAndLetItFall();
    // Four presses take PieceX from 4 to 0; the other four meet the wall and must leave it there.
    for (int repeat = 0; repeat < 8; ++repeat) {
        // Sends presses without releases, as a held key does; Press() would release the key each
        // time.
        QTest::sendKeyEvent(QTest::Press, Form.get(), Qt::Key_Left, QString(), Qt::NoModifier);
    }
    // The vertical bar stands in box column 1, so the wall stops the box at column 0.
    EXPECT_EQ(S().PieceX, 0);
}

TEST_F(Keys, BeforeTheFirstGameOnlyEnterActs) {
    ExpectIgnored(ArrowsAndEsc);
    // Escape was among the ignored keys, so the timer must still be running.
    EXPECT_TRUE(Form->TimerEnabled());
    // This is the keypad's Enter; the other tests use Return, and both must start a game.
    Press(Qt::Key_Enter);
    EXPECT_TRUE(S().Playing);
    EXPECT_TRUE(Child<QPushButton>("PauzaTSpeedButton")->isEnabled());
}

TEST_F(Keys, EscPausesButCannotResumeOnlyTheButtonDoes) {
    StartGameAndLetItFall();
    Press(Qt::Key_Escape);
    EXPECT_TRUE(Take().Paused);
    EXPECT_FALSE(Form->TimerEnabled());
    EXPECT_EQ(Take().PauseCaption, "Resume");

    // Escape is in this list too, so a second Escape must leave the game paused.
    ExpectIgnored(ArrowsAndEsc);

    Click("PauzaTSpeedButton");
    EXPECT_FALSE(Take().Paused);
    EXPECT_TRUE(Form->TimerEnabled());
    EXPECT_EQ(Take().PauseCaption, "Pause");
    // A key that acts again proves the resume reached the game and not just the caption.
    Press(Qt::Key_Left);
    EXPECT_EQ(S().PieceX, 3);
}

TEST_F(Keys, EnterWhilePausedStartsAGameThatRuns) {
    StartGameAndLetItFall();
    Press(Qt::Key_Escape);
    Press(Qt::Key_Return);
    const Snapshot now = Take();
    EXPECT_TRUE(now.Playing);
    EXPECT_FALSE(now.Paused);
    EXPECT_TRUE(now.TimerEnabled);
    EXPECT_EQ(now.PauseCaption, "Pause");
    // The old bar had already dropped a row, so row 0 means a new piece.
    EXPECT_EQ(now.PieceY, 0);
    // Enter falls through the key's later steps and moves nothing.
    EXPECT_EQ(now.PieceX, 4);
}

TEST_F(Keys, DuringAFlashOnlyEnterActs) {
    StartGameAndLetItFall();
    // Fill the bottom row but for the bar's column, then let the bar land in it.
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        S().Grid[column][LastPlayRow] = column == 5 ? EmptyCell : 1;
    }
    // Stops at the first tick that starts the flash, and with no further tick the flash is still
    // on for the keys below.
    while (S().BlinkCount == 0) {
        ASSERT_TRUE(Scheduler->Fire());
    }
    ExpectIgnored(ArrowsAndEsc);
    EXPECT_FALSE(Take().Paused);

    Press(Qt::Key_Return);
    // Enter drops the unfinished flash together with the old game.
    EXPECT_EQ(S().BlinkCount, 0);
    EXPECT_EQ(S().PieceY, 0);
    EXPECT_TRUE(S().Playing);
}

TEST_F(Keys, AfterGameOverOnlyEnterActs) {
    PlayToGameOver();
    auto* pause = Child<QPushButton>("PauzaTSpeedButton");
    EXPECT_TRUE(pause->isEnabled());
    ExpectIgnored(ArrowsAndEsc);
    // The button stays enabled after the game, yet a click on it must not pause anything.
    Click("PauzaTSpeedButton");
    EXPECT_FALSE(Take().Paused);

    // Discards the calls logged by the finished game, so the comparison below sees those of Enter
    // alone.
    Scheduler->TakeLog();
    Press(Qt::Key_Return);
    EXPECT_TRUE(S().Playing);
    EXPECT_EQ(Text("L_Score"), "0");
    // The disabled timer is enabled again: its first tick is one full period away.
    EXPECT_EQ(Scheduler->TakeLog(), std::vector<std::string>{"start 500"});
}

TEST_F(Keys, AButtonClickLeavesTheKeysWithTheWindow) {
    // Keyboard focus needs a visible, active window, so this test shows the form.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    Click("SpeedButton2");
    EXPECT_TRUE(S().Playing);
    // The cast gives null for no focus widget as well as for one that is not a push button; either
    // way the clicked button did not keep the focus.
    EXPECT_EQ(qobject_cast<QPushButton*>(QApplication::focusWidget()), nullptr);
    Press(Qt::Key_Left);
    EXPECT_EQ(S().PieceX, 3);
}

}  // namespace
}  // namespace brikon::test

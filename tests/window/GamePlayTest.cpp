#include "tests/support/ModalWatcher.h"
#include "tests/window/FormFixture.h"

#include <QCheckBox>
#include <QDialog>

namespace brikon::test {
namespace {

// The score a modal game-over dialog shows, read from its score label.
QString ShownScore(QWidget* dialog) {
    if (auto* score = dialog->findChild<QLabel*>(QStringLiteral("scoreTLabel"))) {
        return score->text();
    }
    return QStringLiteral("<no score label>");
}

class ScriptedGame : public FormTest {
protected:
    ScriptedGame() : FormTest(SeedForEveryPiece(6)) {}

    // Lets the current bar leave the entry row, where sideways moves are
    // bounded, steers it into a column with the arrow keys and lets it land.
    void DropBarInto(int column) {
        ASSERT_EQ(S().PieceType, 6);
        ASSERT_TRUE(Scheduler->Fire());
        const int target = column - 1;  // the bar stands in box column 1
        for (int step = 0; step < PlayColumns && S().PieceX > target; ++step) {
            Press(Qt::Key_Left);
        }
        for (int step = 0; step < PlayColumns && S().PieceX < target; ++step) {
            Press(Qt::Key_Right);
        }
        ASSERT_EQ(S().PieceX, target) << "column " << column << ", piece at row " << int(S().PieceY);
        ASSERT_TRUE(TickUntilNextPiece());
    }
};

TEST_F(ScriptedGame, FourLinesThenGameOverShowsTheFinalScoreInTheDialog) {
    Press(Qt::Key_Return);
    for (int column = FirstPlayColumn; column < LastPlayColumn; ++column) {
        DropBarInto(column);
    }
    EXPECT_EQ(Text("L_Lignes"), "0");
    // The tenth bar completes the bottom four rows: they flash, go and are credited.
    DropBarInto(LastPlayColumn);
    EXPECT_EQ(Text("L_Score"), "100");
    EXPECT_EQ(Text("L_Lignes"), "4");
    EXPECT_EQ(Text("L_Niveau"), "1");

    QString dialogScore;
    bool timerEnabledDuringDialog = true;
    ModalWatcher closer(ModalWatcher::Answers::EveryModal, [&](QWidget* dialog) {
        dialogScore = ShownScore(dialog);
        timerEnabledDuringDialog = Form->TimerEnabled();
        EXPECT_EQ(dialog->parentWidget(), Form.get());
    });
    // Bars piled in the middle column reach the entry row after four of them.
    for (int piece = 0; piece < 6 && S().Playing; ++piece) {
        ASSERT_TRUE(TickUntilNextPiece());
    }
    EXPECT_FALSE(S().Playing);
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_EQ(dialogScore, "100");
    EXPECT_FALSE(timerEnabledDuringDialog);
    EXPECT_FALSE(Form->TimerEnabled());
    EXPECT_TRUE(Child<QPushButton>("PauzaTSpeedButton")->isEnabled());
    EXPECT_EQ(Child<QPushButton>("PauzaTSpeedButton")->text(), "Pause");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ScriptedGame, TheHiddenScoreButtonShowsTheDialogAndLetsARunningGameGoOn) {
    Press(Qt::Key_Return);
    ASSERT_TRUE(Scheduler->Fire());
    Scheduler->TakeLog();

    QString dialogScore;
    bool timerEnabledDuringDialog = true;
    ModalWatcher closer(ModalWatcher::Answers::EveryModal, [&](QWidget* dialog) {
        dialogScore = ShownScore(dialog);
        timerEnabledDuringDialog = Form->TimerEnabled();
    });
    Child<QPushButton>("Button1")->click();

    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_EQ(dialogScore, "0");
    EXPECT_FALSE(timerEnabledDuringDialog);
    EXPECT_TRUE(Form->TimerEnabled());
    // Enabled again, the period restarts from the moment the dialog closed.
    EXPECT_EQ(Scheduler->TakeLog(), (std::vector<std::string>{"stop", "start 500"}));
    EXPECT_TRUE(S().Playing);
}

TEST_F(ScriptedGame, TheHiddenScoreButtonLeavesAPausedGamePaused) {
    Press(Qt::Key_Return);
    Press(Qt::Key_Escape);
    ModalWatcher closer(ModalWatcher::Answers::EveryModal);
    Child<QPushButton>("Button1")->click();
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_FALSE(Form->TimerEnabled());
    EXPECT_TRUE(Child<QCheckBox>("Pause1")->isChecked());
}

TEST_F(ScriptedGame, PausingDuringAFlashFreezesItAndResumingFinishesIt) {
    Press(Qt::Key_Return);
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        S().Grid[column][LastPlayRow] = column == 5 ? EmptyCell : 2;
    }
    while (S().BlinkCount == 0) {
        ASSERT_TRUE(Scheduler->Fire());
    }
    ASSERT_TRUE(Scheduler->Fire());
    const auto blink = S().BlinkCount;
    Click("PauzaTSpeedButton");
    EXPECT_FALSE(Scheduler->Fire());
    EXPECT_EQ(S().BlinkCount, blink);
    Click("PauzaTSpeedButton");
    while (S().BlinkCount > 0) {
        ASSERT_TRUE(Scheduler->Fire());
    }
    EXPECT_EQ(Text("L_Lignes"), "1");
    EXPECT_EQ(Text("L_Score"), "10");
}

}  // namespace
}  // namespace brikon::test

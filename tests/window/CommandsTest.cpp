/*
 * Drives the form's links and settings menu with simulated clicks, key presses and triggered
 * actions, then reads the outcome from the recorded URLs, the game state, the labels and the
 * timer. A menu item changes the start level or the difficulty at once, but the labels and the
 * timer interval follow only when Return starts a game. Controls are looked up by object name, so
 * renaming one in the form breaks these tests.
 */
#include "tests/support/UrlRecorder.h"
#include "tests/window/FormFixture.h"
#include "ui/SiteHost.h"

#include <QMenu>
#include <QUrl>

#include <vector>

namespace brikon::test {

namespace {

class SiteLinks : public FormTest {
protected:
    UrlRecorder Recorder{};
};

TEST_F(SiteLinks, MoreGamesAndTheLinkLabelOpenTheHomePageWithoutPausing) {
    Form->show();
    Press(Qt::Key_Return);
    QTest::mouseClick(Child<QPushButton>("SpeedButton1"), Qt::LeftButton);
    QTest::mouseClick(Child<QLabel>("Label5"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));

    // fromLatin1 gets only a pointer here, so the characters of SiteHost must end in a zero.
    const QUrl home(QStringLiteral("http://") + QString::fromLatin1(SiteHost.data()));
    EXPECT_EQ(Recorder.Opened(), (std::vector<QUrl>{home, home}));
    EXPECT_TRUE(Form->TimerEnabled());
    EXPECT_TRUE(S().Playing);
}

// The release lies 20 pixels left of the label, in the label's own coordinates; a press inside is
// not enough to open the link.
TEST_F(SiteLinks, APressThatLeavesTheLabelOpensNothing) {
    auto* link = Child<QLabel>("Label5");
    QTest::mousePress(link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(link, Qt::LeftButton, Qt::NoModifier, QPoint(-20, 5));
    EXPECT_TRUE(Recorder.Opened().empty());
}

using SettingsMenuTest = FormTest;

// Returns the names in menu order. Comparing the whole list also proves that no other item is
// checked.
std::vector<QString> CheckedItems(const QMenu* menu) {
    std::vector<QString> checked;
    for (const QAction* item : menu->actions()) {
        if (item->isChecked()) {
            checked.push_back(item->objectName());
        }
    }
    return checked;
}

TEST_F(SettingsMenuTest, StartsWithLevelOneAndNoStartingRowsChecked) {
    EXPECT_EQ(CheckedItems(Child<QMenu>("Niveaudedpart1")), std::vector<QString>{"N11"});
    EXPECT_EQ(CheckedItems(Child<QMenu>("Dificult1")), std::vector<QString>{"N01"});
    EXPECT_EQ(Child<QMenu>("Jeu1")->title(), "menu");
    EXPECT_EQ(Child<QMenu>("Niveaudedpart1")->title(), "Level");
    EXPECT_EQ(Child<QMenu>("Dificult1")->title(), "Dificulty");
    EXPECT_EQ(Child<QAction>("N51")->text(), "&5");
    EXPECT_EQ(Child<QAction>("N92")->text(), "&9");
    EXPECT_EQ(Child<QAction>("N01")->text(), "&0");
}

struct ItemCase {
    const char* Item{nullptr};
    int StartLevel{0};
    int Difficulty{0};
    std::vector<QString> LevelChecked{};
    std::vector<QString> DifficultyChecked{};
};

// The cases share one form and build on each other: N92 leaves level 5 as N51 set it, and N11 then
// keeps difficulty 9. The order of the rows therefore matters.
TEST_F(SettingsMenuTest, AnItemSetsItsValueAndChecksItAloneInItsSubmenu) {
    const std::vector<ItemCase> cases{
        {"N51", 5, 0, {"N51"}, {"N01"}}, {"N92", 5, 9, {"N51"}, {"N92"}}, {"N11", 1, 9, {"N11"}, {"N92"}},
        {"N01", 1, 0, {"N11"}, {"N01"}}, {"N91", 9, 0, {"N91"}, {"N01"}},
    };
    for (const auto& c : cases) {
        Child<QAction>(c.Item)->trigger();
        EXPECT_EQ(S().StartLevel, c.StartLevel) << c.Item;
        EXPECT_EQ(S().Difficulty, c.Difficulty) << c.Item;
        EXPECT_EQ(CheckedItems(Child<QMenu>("Niveaudedpart1")), c.LevelChecked) << c.Item;
        EXPECT_EQ(CheckedItems(Child<QMenu>("Dificult1")), c.DifficultyChecked) << c.Item;
    }
    // Nothing shows the new settings until the next game.
    EXPECT_EQ(Text("L_Niveau"), "1");
    EXPECT_EQ(Form->TTimer1.Interval(), 500);
}

// The values lie just outside the items, below level 1 and above difficulty 9.
TEST_F(SettingsMenuTest, CheckedRefreshChecksNothingForAValueOutsideTheMenu) {
    S().StartLevel = 0;
    S().Difficulty = 10;
    Form->CheckedRefresh();
    EXPECT_TRUE(CheckedItems(Child<QMenu>("Niveaudedpart1")).empty());
    EXPECT_TRUE(CheckedItems(Child<QMenu>("Dificult1")).empty());
}

// N31 is level 3 and N22 difficulty 2; the latter gives the opening score of 2000.
TEST_F(SettingsMenuTest, ANewGameUsesTheChosenSettings) {
    Child<QAction>("N31")->trigger();
    Child<QAction>("N22")->trigger();
    Press(Qt::Key_Return);
    EXPECT_EQ(Text("L_Niveau"), "3");
    EXPECT_EQ(Text("L_Score"), "2000");
    EXPECT_EQ(Form->TTimer1.Interval(), 370);
}

}  // namespace
}  // namespace brikon::test

#include "CommandsTest.moc"

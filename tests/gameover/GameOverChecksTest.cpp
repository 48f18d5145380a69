/*
 * Checks what the submit button does when the name or the message is missing. Each case types both
 * fields through the keyboard, clicks submit once and then takes one of two paths: a post and a
 * closed dialog, or one message box and a dialog left as it was. The box watcher and the scripted
 * site of the fixture supply the evidence.
 */
#include "tests/gameover/GameOverDialogFixture.h"
#include "ui/ErrorBox.h"
#include "ui/WindowPlacement.h"

namespace brikon::test {
namespace {

struct CheckCase {
    const char* Description{};
    const char* PlayerName{};
    const char* Message{};  // "\n" is typed as Enter
    const char* Asked{};    // the one message shown; nullptr when the checks pass
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.Description;
}

constexpr std::array CheckCases{
    CheckCase{"both empty ask for the name alone", "", "", "Please enter your name"},
    CheckCase{"no name", "", "hello", "Please enter your name"},
    CheckCase{"no message", "Ann", "", "Please enter your message"},
    CheckCase{"blanks pass", " ", " ", nullptr},
    CheckCase{"a message of one line break passes", "Ann", "\n", nullptr},
};

class GameOverChecks : public GameOverDialogFixture, public testing::WithParamInterface<CheckCase> {};

TEST_P(GameOverChecks, AskForWhatIsMissingBeforeAnythingIsSent) {
    const CheckCase& check = GetParam();
    Open();
    // Splitting "\n" gives two empty lines, so exactly one Enter is pressed; splitting "" gives
    // one empty line and nothing is typed.
    TypeNameAndMessage(QString::fromUtf8(check.PlayerName), QString::fromUtf8(check.Message).split(u'\n'));
    const QString typedMessage = MessageMemo().toPlainText();
    QTest::mouseClick(&SubmitButton(), Qt::LeftButton);
    // Blanks and a lone line break count as filled in, so these cases must go through to the site.
    if (check.Asked == nullptr) {
        EXPECT_TRUE(Boxes.Seen().empty());
        EXPECT_EQ(PostsReceived(), 1u);
        EXPECT_TRUE(Closed());
        return;
    }
    // Stops the test here when no box came up, as the next line reads the first entry.
    ASSERT_EQ(Boxes.Seen().size(), 1u);
    const SeenMessageBox& box = Boxes.Seen()[0];
    EXPECT_EQ(box.Text, check.Asked);
    EXPECT_EQ(box.Title, ApplicationTitle());
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.Buttons, QMessageBox::Ok);
    EXPECT_EQ(box.Format, Qt::PlainText);
    // A plain message box: its text centred above one OK button without a picture, in the dialog's font.
    EXPECT_EQ(box.ButtonCount, 1);
    EXPECT_FALSE(box.ButtonHasIcon);
    EXPECT_TRUE(box.TextAlignment.testFlag(Qt::AlignHCenter));
    EXPECT_EQ(box.TextFont, Dialog->font());
    // The box is centred on its screen rather than on the dialog, so the screen area serves as
    // both owner and desktop.
    EXPECT_EQ(box.Frame.topLeft(), OwnerCentredPosition(box.Screen, box.Frame.size(), box.Screen));
    EXPECT_EQ(PostsReceived(), 0u);
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_EQ(NameEdit().text(), check.PlayerName);
    EXPECT_EQ(MessageMemo().toPlainText(), typedMessage);
}

INSTANTIATE_TEST_SUITE_P(Fields, GameOverChecks, testing::ValuesIn(CheckCases), CaseName{});

}  // namespace
}  // namespace brikon::test

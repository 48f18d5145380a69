/*
 * Checks that the message field holds at most 500 characters, counted as the site receives them.
 * The table starts from a nearly full field and adds text by typing, Enter or paste; the later
 * tests cover pastes over a selection and insertion by code. Overflow is cut at the first thing
 * that does not fit, and nothing after it is taken.
 */
#include "dialog/MessageLength.h"
#include "tests/gameover/GameOverDialogFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

namespace brikon::test {
namespace {

enum class Input { Typing, Enter, Paste };

struct LimitCase {
    const char* Description{};
    int Filled{};  // characters already in the field, the cursor after them
    Input How{};
    const char* Text{};   // what is typed or pasted
    const char* Added{};  // what the field gains
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.Description;
}

// The site receives each line break as CR LF, so a break counts two toward the 500.
constexpr std::array LimitCases{
    LimitCase{"typing stops at the 500th character", 499, Input::Typing, "bc", "b"},
    LimitCase{"a line break fits in the last two places", 498, Input::Enter, "", "\n"},
    LimitCase{"a line break does not fit in the last place", 499, Input::Enter, "", ""},
    LimitCase{"a paste keeps the part that fits", 495, Input::Paste, "0123456789", "01234"},
    LimitCase{"a pasted break that does not fit is cut with what follows", 497, Input::Paste, "ab\ncd", "ab"},
    LimitCase{"a pasted CR LF is one break", 494, Input::Paste, "xy\r\nz", "xy\nz"},
    LimitCase{"a pasted break after the last place is cut", 499, Input::Paste, "a\n", "a"},
    LimitCase{"a pasted lone CR is a break too", 496, Input::Paste, "a\rbc", "a\nb"},
    LimitCase{"a paste into a full field adds nothing", 500, Input::Paste, "xyz", ""},
};

class GameOverMessageLimit : public GameOverDialogFixture, public testing::WithParamInterface<LimitCase> {};

TEST_P(GameOverMessageLimit, HoldsAtMost500CharactersAsSent) {
    // For the paste of "ab\ncd" at 497, "ab" brings the count to 499 and the break would make it
    // 501. So the break is dropped, and "cd" with it, though one more letter would have fitted.
    const LimitCase& limit = GetParam();
    Open();
    Press(Qt::Key_Tab);
    const QString before(limit.Filled, u'a');
    MessageMemo().setPlainText(before);
    // setPlainText() leaves the cursor at the start, so it has to be moved behind the filling.
    Press(Qt::Key_End, Qt::ControlModifier);
    const QString input = QString::fromUtf8(limit.Text);
    switch (limit.How) {
        // Typing sends one key per character, so each is accepted or refused by itself; a paste
        // arrives as a whole and has to be cut.
        case Input::Typing: Type(input); break;
        case Input::Enter: Press(Qt::Key_Return); break;
        case Input::Paste:
            QGuiApplication::clipboard()->setText(input);
            Press(Qt::Key_V, Qt::ControlModifier);
            break;
    }
    EXPECT_EQ(MessageMemo().toPlainText(), before + QString::fromUtf8(limit.Added));
    EXPECT_LE(MessageLength(MessageMemo().toPlainText().toStdU16String()), 500U);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverMessageLimit, testing::ValuesIn(LimitCases), CaseName{});

using GameOverMessagePaste = GameOverDialogFixture;

TEST_F(GameOverMessagePaste, IntoAnEmptyFieldKeepsTheFirst500Characters) {
    Open();
    Press(Qt::Key_Tab);
    // The single q marks the 501st character, so the result shows that the end was cut and not the
    // beginning.
    QGuiApplication::clipboard()->setText(QString(500, u'p') + u'q');
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(MessageMemo().toPlainText(), QString(500, u'p'));
}

// The selected 500 characters make room for the new text. Counting them as still there would leave
// no place, and the paste would come out empty.
TEST_F(GameOverMessagePaste, OverASelectionCountsWhatItReplaces) {
    Open();
    Press(Qt::Key_Tab);
    MessageMemo().setPlainText(QString(500, u'a'));
    Press(Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(MessageMemo().toPlainText(), "hello");
}

// The same as pasting the whole text and cutting what overflows: the selection goes.
TEST_F(GameOverMessagePaste, OverASelectionWhereNothingFitsStillRemovesTheSelection) {
    Open();
    Press(Qt::Key_Tab);
    MessageMemo().setPlainText(QString(499, u'a') + u'b');
    Press(Qt::Key_End, Qt::ControlModifier);
    // Selects the b alone. With it gone 499 characters remain, the break needs two places, and so
    // neither the break nor the x goes in.
    Press(Qt::Key_Left, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("\nx"));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(MessageMemo().toPlainText(), QString(499, u'a'));
}

using GameOverMessageInsert = GameOverDialogFixture;

// Text that comes in by other ways than a paste is held to the limit as well.
TEST_F(GameOverMessageInsert, ByCodeIsCutToo) {
    Open();
    MessageMemo().setPlainText(QString(498, u'a'));
    MessageMemo().moveCursor(QTextCursor::End);
    // The b makes 499, the break would make 501, and so the c is lost too.
    MessageMemo().insertPlainText(QStringLiteral("b\nc"));
    EXPECT_EQ(MessageMemo().toPlainText(), QString(498, u'a') + u'b');
}

}  // namespace
}  // namespace brikon::test

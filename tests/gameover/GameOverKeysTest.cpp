/*
 * Checks the dialog's keyboard handling: Tab order, Escape, Enter in each field and the keys that
 * press a button. Keys go to whatever control has the focus, so each test first steers the focus
 * with Tab and Backtab and only then presses the key in question. The results are read from three
 * recorders in the fixture: posts at the site, message boxes and opened web pages. Counting
 * exactly one post matters most, because Qt can hand the same Enter to more than one receiver.
 */
#include "tests/gameover/GameOverDialogFixture.h"

#include <QTimer>

namespace brikon::test {
namespace {

using GameOverKeys = GameOverDialogFixture;

TEST_F(GameOverKeys, NameFieldHasTheFocusAndTabGoesRoundInOrder) {
    Open();
    // The name field stands at both ends, so four Tabs make a full round and return to the start.
    const std::array<QWidget*, 5> order{&NameEdit(), &MessageMemo(), &SubmitButton(), &CloseButton(), &NameEdit()};
    EXPECT_EQ(QApplication::focusWidget(), order[0]);
    for (std::size_t step = 1; step < order.size(); ++step) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[step]) << "after Tab " << step;
    }
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &CloseButton());
    // Tab must move on from the message field without leaving a tab character in it.
    EXPECT_EQ(MessageMemo().toPlainText(), "");
}

struct EscapeCase {
    const char* Description{};
    int Tabs{};  // from the name field to the control that has the focus
    Qt::KeyboardModifiers Modifiers{};
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.Description;
}

class GameOverEscape : public GameOverDialogFixture, public testing::WithParamInterface<EscapeCase> {};

TEST_P(GameOverEscape, ClosesFromEveryControlAndSendsNothing) {
    Open();
    // Both fields are filled so that a submit set off by mistake would pass the checks and show up
    // as a post.
    TypeNameAndMessage(QStringLiteral("Ann"), {QStringLiteral("hello")});
    // Typing ends in the message field; stepping back puts the focus on the name field, from which
    // Tabs is counted.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    for (int tab = 0; tab < GetParam().Tabs; ++tab) {
        Press(Qt::Key_Tab);
    }
    Press(Qt::Key_Escape, GetParam().Modifiers);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(PostsReceived(), 0u);
    EXPECT_TRUE(Boxes.Seen().empty());
    EXPECT_TRUE(Browser.Opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, GameOverEscape,
                         testing::Values(EscapeCase{"name field", 0, Qt::NoModifier},
                                         EscapeCase{"message field", 1, Qt::NoModifier},
                                         EscapeCase{"submit button", 2, Qt::NoModifier},
                                         EscapeCase{"close button", 3, Qt::NoModifier},
                                         EscapeCase{"ctrl in name field", 0, Qt::ControlModifier},
                                         EscapeCase{"shift in message field", 1, Qt::ShiftModifier}),
                         CaseName{});

struct EnterCase {
    const char* Description{};
    Qt::Key Key{};
    Qt::KeyboardModifiers Modifiers{};
};

void PrintTo(const EnterCase& c, std::ostream* out) {
    *out << c.Description;
}

// Qt reports the main key as Key_Return and the keypad key as Key_Enter with KeypadModifier, so a
// handler that tests for one of them misses the other.
constexpr std::array EnterCases{
    EnterCase{"return", Qt::Key_Return, Qt::NoModifier},
    EnterCase{"keypad enter", Qt::Key_Enter, Qt::KeypadModifier},
    EnterCase{"shift return", Qt::Key_Return, Qt::ShiftModifier},
    EnterCase{"ctrl return", Qt::Key_Return, Qt::ControlModifier},
};

class GameOverEnter : public GameOverDialogFixture, public testing::WithParamInterface<EnterCase> {};

TEST_P(GameOverEnter, InTheNameFieldSubmitsOnce) {
    Open();
    TypeNameAndMessage(QStringLiteral("Ann"), {QStringLiteral("hello")});
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Press(GetParam().Key, GetParam().Modifiers);
    // The fixture keeps spare turns after the scripted answer, so a second post would be answered
    // and counted here instead of going unnoticed.
    EXPECT_EQ(PostsReceived(), 1u);
    EXPECT_EQ(Browser.Opened().size(), 1u);
    // Closed() wants the result Rejected even after a successful post, so the submit path must not
    // end the dialog as accepted.
    EXPECT_TRUE(Closed());
}

// Qt would also hand an Enter the handler left alone to the dialog's default
// button: a second post, or here a second error box.
TEST_P(GameOverEnter, InTheNameFieldPostsOnceEvenWhenThePostFails) {
    // The one scripted answer is a failure, which leaves the dialog open and thus able to react to
    // the same Enter a second time.
    Open(QStringLiteral("8500"), {NotFound404});
    TypeNameAndMessage(QStringLiteral("Ann"), {QStringLiteral("hello")});
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Press(GetParam().Key, GetParam().Modifiers);
    EXPECT_EQ(PostsReceived(), 1u);
    EXPECT_EQ(Boxes.Seen().size(), 1u);
    EXPECT_TRUE(Dialog->isVisible());
}

TEST_P(GameOverEnter, InAnEmptyNameFieldAsksForTheName) {
    Open();
    Press(GetParam().Key, GetParam().Modifiers);
    // Exactly one box: if the key reached both the field and the default button, the question
    // would come up twice.
    ASSERT_EQ(Boxes.Seen().size(), 1u);
    EXPECT_EQ(Boxes.Seen()[0].Text, "Please enter your name");
    EXPECT_EQ(PostsReceived(), 0u);
    EXPECT_TRUE(Dialog->isVisible());
}

// The four Enter variants must give the same text, although Qt treats some of them differently by
// default. toPlainText() returns "\n" for a line separator as well as for a new paragraph, so
// either kind of break satisfies the comparison.
TEST_P(GameOverEnter, InTheMessageFieldStartsANewLineAndNeverSubmits) {
    Open();
    TypeNameAndMessage(QStringLiteral("Ann"), {QStringLiteral("one")});
    Press(GetParam().Key, GetParam().Modifiers);
    Type(QStringLiteral("two"));
    EXPECT_EQ(MessageMemo().toPlainText(), "one\ntwo");
    EXPECT_EQ(PostsReceived(), 0u);
    EXPECT_TRUE(Boxes.Seen().empty());
    EXPECT_TRUE(Dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, GameOverEnter, testing::ValuesIn(EnterCases), CaseName{});

struct ButtonKeyCase {
    const char* Description{};
    int Tabs{};  // from the message field: 1 the submit button, 2 "Close"
    Qt::Key Key{};
    std::size_t Posts{};
};

void PrintTo(const ButtonKeyCase& c, std::ostream* out) {
    *out << c.Description;
}

class GameOverButtonKeys : public GameOverDialogFixture, public testing::WithParamInterface<ButtonKeyCase> {};

// An auto-default button would also take the Enter and post the score twice.
TEST_P(GameOverButtonKeys, ClickTheFocusedButtonOnce) {
    Open();
    TypeNameAndMessage(QStringLiteral("Ann"), {QStringLiteral("hello")});
    // No step back here: the focus is still in the message field, so one Tab reaches submit and
    // two reach Close.
    for (int tab = 0; tab < GetParam().Tabs; ++tab) {
        Press(Qt::Key_Tab);
    }
    Press(GetParam().Key);
    EXPECT_EQ(PostsReceived(), GetParam().Posts);
    // A successful post opens one web page and Close opens none, so the same number serves for
    // both counts.
    EXPECT_EQ(Browser.Opened().size(), GetParam().Posts);
    EXPECT_TRUE(Closed());
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameOverButtonKeys,
                         testing::Values(ButtonKeyCase{"return on submit", 1, Qt::Key_Return, 1},
                                         ButtonKeyCase{"enter on submit", 1, Qt::Key_Enter, 1},
                                         ButtonKeyCase{"space on submit", 1, Qt::Key_Space, 1},
                                         ButtonKeyCase{"return on close", 2, Qt::Key_Return, 0},
                                         ButtonKeyCase{"space on close", 2, Qt::Key_Space, 0}),
                         CaseName{});

// Shown the way the main window shows it, modally; Esc never reaches the site.
TEST_F(GameOverKeys, EscapeEndsTheModalShowing) {
    // This test does without Open(), so it shows the owner itself and uses a local dialog. The
    // fixture's Dialog stays null, and helpers that go through it cannot be used here.
    Owner.show();
    TGameOverTForm dialog(&Owner, QStringLiteral("40"), QStringLiteral("localhost"));
    // Queued before exec(), which blocks; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (QTest::qWaitForWindowActive(&dialog)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    });
    // Ends the loop after ten seconds if Escape did not. The result Accepted then fails the
    // expectation, so the test cannot hang.
    QTimer::singleShot(10000, &dialog, [&dialog] { dialog.done(QDialog::Accepted); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

}  // namespace
}  // namespace brikon::test

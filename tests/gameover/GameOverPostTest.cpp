/*
 * Drives the game-over dialog from typed text to a finished HTTP post against a scripted site, and
 * checks three outcomes: the requests the site received, the addresses handed to the browser and
 * the message boxes shown. An accepted post opens the best-scores page and closes the dialog; a
 * failed one shows a single error box and keeps the dialog open with its text. The fixture holds
 * the dialog and the recorders, so Open or OpenOn has to come before typing and clicking. The last
 * test builds its own site and dialog to run a real modal loop.
 */
#include "tests/gameover/GameOverDialogFixture.h"
#include "ui/ErrorBox.h"

#include <QTimer>

namespace brikon::test {
namespace {

using GameOverPost = GameOverDialogFixture;

QUrl BestScoresPage(const ScriptedServer& site) {
    return QUrl{QStringLiteral("http://%1/best-brikon-game-score.html").arg(HostOf(site))};
}

// Runs from the part's header to the line end after the value, so a match also proves that the
// value stops there: a part holding 85001 would not match FieldPart("scor", "8500").
std::string FieldPart(const std::string& name, const std::string& value) {
    return "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

TEST_F(GameOverPost, AnAcceptedPostOpensTheBestScoresAndCloses) {
    Open(QStringLiteral("8500"));
    TypeNameAndMessage(QStringLiteral("Ann"), {QStringLiteral("line one"), QStringLiteral("line two")});
    QTest::mouseClick(&SubmitButton(), Qt::LeftButton);
    ASSERT_EQ(PostsReceived(), 1u);
    const std::string request = Requests()[0];
    EXPECT_TRUE(request.starts_with("POST /editare_mesaje.php HTTP/1.0\r\n"));
    EXPECT_NE(request.find(FieldPart("scor", "8500")), std::string::npos);
    EXPECT_NE(request.find(FieldPart("nume", "Ann")), std::string::npos);
    // The memo's two lines must travel joined by CRLF, although toPlainText separates them with a
    // plain \n.
    EXPECT_NE(request.find(FieldPart("mesaj", "line one\r\nline two")), std::string::npos);
    EXPECT_EQ(Browser.Opened(), std::vector<QUrl>{BestScoresPage(*Site)});
    EXPECT_TRUE(Boxes.Seen().empty());
    EXPECT_TRUE(Closed());
}

struct FailureCase {
    const char* Description{};
    const char* Answer{};  // nullptr: nothing listens on the site's port
    const char* Shown{};
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.Description;
}

constexpr std::array FailureCases{
    FailureCase{"not found", NotFound404, "HTTP/1.1 404 Not Found."},
    FailureCase{"redirect", "HTTP/1.1 302 Found\r\nLocation: /\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 302 Found."},
    FailureCase{"refused", nullptr, "Socket Error # 10061\r\nConnection refused."},
};

class GameOverFailedPost : public GameOverDialogFixture, public testing::WithParamInterface<FailureCase> {};

TEST_P(GameOverFailedPost, ShowsTheErrorAndKeepsTheDialogAsTyped) {
    const FailureCase& failure = GetParam();
    const ClosedPort closed;
    if (failure.Answer != nullptr) {
        Open(QStringLiteral("40"), {failure.Answer});
    } else {
        OpenOn(ClosedSiteHost(closed), QStringLiteral("40"));
    }
    TypeNameAndMessage(QStringLiteral("Ann"), {QStringLiteral("one"), QStringLiteral("two")});
    QTest::mouseClick(&SubmitButton(), Qt::LeftButton);
    // A failed ASSERT leaves the test here, before Boxes.Seen()[0] could index an empty list.
    ASSERT_EQ(Boxes.Seen().size(), 1u);
    const SeenMessageBox& box = Boxes.Seen()[0];
    EXPECT_EQ(box.Text, failure.Shown);
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.Title, ApplicationTitle());
    EXPECT_EQ(box.Buttons, QMessageBox::Ok);
    EXPECT_TRUE(Browser.Opened().empty());
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_EQ(NameEdit().text(), "Ann");
    EXPECT_EQ(MessageMemo().toPlainText(), "one\ntwo");
}

INSTANTIATE_TEST_SUITE_P(Answers, GameOverFailedPost, testing::ValuesIn(FailureCases), CaseName{});

// One client lives with the dialog, so the site's cookie from the failed
// attempt comes back with the next one.
TEST_F(GameOverPost, ASecondAttemptAfterAFailureGoesThrough) {
    Open(QStringLiteral("40"),
         {"HTTP/1.1 503 Busy\r\nSet-Cookie: visit=1; Path=/\r\nContent-Length: 0\r\n\r\n", Ok200});
    TypeNameAndMessage(QStringLiteral("Ann"), {QStringLiteral("hello")});
    QTest::mouseClick(&SubmitButton(), Qt::LeftButton);
    ASSERT_EQ(Boxes.Seen().size(), 1u);
    EXPECT_EQ(Boxes.Seen()[0].Text, "HTTP/1.1 503 Busy.");
    QTest::mouseClick(&SubmitButton(), Qt::LeftButton);
    ASSERT_EQ(PostsReceived(), 2u);
    EXPECT_EQ(Requests()[0].find("\r\nCookie:"), std::string::npos);
    EXPECT_NE(Requests()[1].find("\r\nCookie: visit=1\r\n"), std::string::npos);
    // The name was typed once, so finding it in the second post shows that the failure left the
    // fields filled.
    EXPECT_NE(Requests()[1].find(FieldPart("nume", "Ann")), std::string::npos);
    EXPECT_EQ(Browser.Opened(), std::vector<QUrl>{BestScoresPage(*Site)});
    EXPECT_TRUE(Closed());
}

TEST_F(GameOverPost, AnAcceptedPostEndsTheModalShowing) {
    ScriptedServer site({{Ok200}, {NotFound404}});
    Owner.show();
    TGameOverTForm dialog(&Owner, QStringLiteral("8500"), HostOf(site));
    // exec() blocks, so the typing is queued first and runs inside the dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (QTest::qWaitForWindowActive(&dialog)) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hello"));
            // Focus goes back from the memo to the name first, because Return in a memo would add
            // a line instead of pressing the dialog's default button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    });
    // Ends a dialog that did not close by itself. Accepted differs from the Rejected expected
    // below, so a hang becomes a failed check after 10 seconds.
    QTimer::singleShot(10000, &dialog, [&dialog] { dialog.done(QDialog::Accepted); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(RequestsTo(site).size(), 1u);
    EXPECT_EQ(Browser.Opened(), std::vector<QUrl>{BestScoresPage(site)});
}

}  // namespace
}  // namespace brikon::test

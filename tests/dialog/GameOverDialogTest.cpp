/*
 * Drives the game over dialog with a recording view and a local address in place of the window and
 * the site, then compares the recorded calls and the received request with the expected ones. Two
 * tables cover the keys and the check made before posting; the single tests cover the posted
 * fields, a failed post and a retry. A submission that succeeds opens the score page and then
 * closes the dialog, while a failed one throws and asks nothing of the view.
 */
#include "dialog/GameOverDialog.h"
#include "post/SubmissionError.h"
#include "tests/dialog/FakeGameOverView.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/support/ScriptedServer.h"

#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brikon::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr ExchangeLimits TestLimits{std::chrono::seconds(5), std::chrono::seconds(5)};
// Content-Length has to match the two-byte body "ok", or the client would misjudge where the
// answer ends.
const std::string Ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// A port that refuses connections: any post that goes out fails at once.
class NoSite {
public:
    std::string SiteHost() const { return "127.0.0.1:" + std::to_string(Port.Port()); }

private:
    ClosedPort Port{};
};

// Used is what KeyDown must return; Calls is the complete, ordered list of requests the key may
// cause, so an empty list means that the window is left alone.
struct KeyCase {
    const char* Description{};
    DialogControl Control{};
    DialogKey Key{};
    bool Used{};
    std::vector<std::string> Calls{};
};

// GoogleTest finds this overload by argument-dependent lookup and prints the description in its
// messages instead of the raw bytes of the struct. It must stay in the namespace of KeyCase.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.Description;
}

class DialogKeys : public testing::TestWithParam<KeyCase> {};

// Both fields are empty, so a submission shows the name check and posts nothing.
TEST_P(DialogKeys, DoWhatEachControlMakesOfThem) {
    const KeyCase& c = GetParam();
    NoSite site;
    FakeGameOverView view;
    GameOverDialog dialog(view, site.SiteHost(), TestLimits);
    EXPECT_EQ(dialog.KeyDown(c.Control, c.Key), c.Used);
    EXPECT_EQ(view.Calls, c.Calls);
}

// Escape closes from all four controls, while Enter depends on the control: it submits from the
// name field and the submit button, breaks the line in the message field and closes from the close
// button. Other keys return false and record nothing.
INSTANTIATE_TEST_SUITE_P(
    GameOverDialog, DialogKeys,
    testing::Values(
        KeyCase{"Esc in the name field", DialogControl::NameEdit, DialogKey::Escape, true, {"close"}},
        KeyCase{"Esc in the message field", DialogControl::MessageMemo, DialogKey::Escape, true, {"close"}},
        KeyCase{"Esc on the submit button", DialogControl::SubmitButton, DialogKey::Escape, true, {"close"}},
        KeyCase{"Esc on the close button", DialogControl::CloseButton, DialogKey::Escape, true, {"close"}},
        KeyCase{"Enter in the name field submits",
                DialogControl::NameEdit,
                DialogKey::Enter,
                true,
                {"message: Please enter your name"}},
        KeyCase{"Enter in the message field starts a line",
                DialogControl::MessageMemo,
                DialogKey::Enter,
                true,
                {"line break"}},
        KeyCase{"Enter on the submit button",
                DialogControl::SubmitButton,
                DialogKey::Enter,
                true,
                {"message: Please enter your name"}},
        KeyCase{"Enter on the close button", DialogControl::CloseButton, DialogKey::Enter, true, {"close"}},
        KeyCase{"another key is the control's", DialogControl::NameEdit, DialogKey::Other, false, {}},
        KeyCase{"another key in the message field", DialogControl::MessageMemo, DialogKey::Other, false, {}}),
    CaseName{});

struct CheckCase {
    const char* Description{};
    std::u16string Name{};
    std::u16string Message{};
    const char* Asked{};  // the message shown, or nullptr when the post goes out
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.Description;
}

class SubmissionChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(SubmissionChecks, AskForTheFirstMissingFieldOrPost) {
    const CheckCase& c = GetParam();
    // The outer list has one entry per connection, the inner one the answers given on it: here a
    // single connection answered once.
    ScriptedServer server({{Ok}});
    FakeGameOverView view;
    view.Name = c.Name;
    view.Message = c.Message;
    GameOverDialog dialog(view, server.SiteHost(), TestLimits);

    dialog.SubmitTBitBtnClick();

    // A refused submission shows exactly one message. The loop accepts no connection at all as
    // well as one that carried no request, since what matters is that nothing was posted.
    if (c.Asked != nullptr) {
        EXPECT_THAT(view.Calls, ElementsAre(std::string("message: ") + c.Asked));
        for (const ReceivedConnection& connection : server.Connections()) {
            EXPECT_THAT(connection.Request, IsEmpty());
        }
    } else {
        // ElementsAre fixes the order as well as the content: the page is opened before the dialog
        // closes.
        EXPECT_THAT(view.Calls,
                    ElementsAre("open: http://" + server.SiteHost() + "/best-brikon-game-score.html", "close"));
        EXPECT_THAT(server.Connections().at(0).Request, testing::Not(IsEmpty()));
    }
}

// With both fields empty only the name is asked for, so the name is checked first. Just a truly
// empty text counts as missing: a single space or two line breaks go out as they are.
INSTANTIATE_TEST_SUITE_P(GameOverDialog, SubmissionChecks,
                         testing::Values(CheckCase{"both empty asks for the name alone", u"", u"",
                                                   "Please enter your name"},
                                         CheckCase{"an empty name", u"", u"hello", "Please enter your name"},
                                         CheckCase{"an empty message", u"Ana", u"", "Please enter your message"},
                                         CheckCase{"blanks are not trimmed", u" ", u" ", nullptr},
                                         CheckCase{"a message of line breaks alone", u"Ana", u"\n\n", nullptr}),
                         CaseName{});

TEST(GameOverDialog, TheFieldsGoOutAsTheyStandWhenSubmitted) {
    ScriptedServer server({{Ok}});
    FakeGameOverView view;
    view.Score = u"40";
    view.Name = u"Zo\u00eb";
    view.Message = u"one\ntwo";
    GameOverDialog dialog(view, server.SiteHost(), TestLimits);

    // Submits through the key path, so Enter in the name field is shown to post just as the button
    // does.
    EXPECT_TRUE(dialog.KeyDown(DialogControl::NameEdit, DialogKey::Enter));

    // Each search includes the blank line before the value and the line end after it, so the whole
    // value has to match. The letter U+00EB must arrive as the single byte EB, not as the UTF-8
    // pair C3 AB, and the lone LF in the message as CR LF.
    const std::string request = server.Connections().at(0).Request;
    EXPECT_NE(request.find("name=\"scor\"\r\n\r\n40\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("name=\"nume\"\r\n\r\nZo\xEB\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("name=\"mesaj\"\r\n\r\none\r\ntwo\r\n"), std::string::npos) << request;
}

TEST(GameOverDialog, AFailedPostOpensNoPageAndLeavesTheDialogOpen) {
    NoSite site;
    FakeGameOverView view;
    view.Name = u"Ana";
    view.Message = u"hi";
    GameOverDialog dialog(view, site.SiteHost(), TestLimits);

    // The failure reaches the caller as an exception alone; the empty list shows that no message,
    // page or close was requested before it.
    EXPECT_THROW(dialog.SubmitTBitBtnClick(), SubmissionError);
    EXPECT_THAT(view.Calls, IsEmpty());
}

TEST(GameOverDialog, ARetryAfterAFailureBringsBackTheCookieOfTheFailedAnswer) {
    // The first connection answers 503 and sets a cookie, the second accepts the post, so the
    // retry is expected on a new connection.
    ScriptedServer server({{"HTTP/1.1 503 Busy\r\nSet-Cookie: turn=2\r\nContent-Length: 0\r\n\r\n"}, {Ok}});
    FakeGameOverView view;
    view.Name = u"Ana";
    view.Message = u"hi";
    GameOverDialog dialog(view, server.SiteHost(), TestLimits);

    EXPECT_THROW(dialog.SubmitTBitBtnClick(), SubmissionError);
    // Both attempts go through the same dialog, with the fields unchanged in between.
    dialog.SubmitTBitBtnClick();

    // The line ends on both sides make this match a complete header line holding that one cookie.
    EXPECT_NE(server.Connections().at(1).Request.find("\r\nCookie: turn=2\r\n"), std::string::npos);
    // Two attempts leave one open and one close, both from the second.
    EXPECT_THAT(view.Calls, ElementsAre("open: http://" + server.SiteHost() + "/best-brikon-game-score.html", "close"));
}

}  // namespace
}  // namespace brikon::test

/*
 * Drives the game over dialog through its own modal loop and checks focus, keys, the tests made
 * before sending, the length limits and the exchange with a site. A test makes a dialog, then
 * hands Script::Run a list of steps that a timer runs one by one while RunModal blocks. The
 * fixture's BoxWatcher records each message box and answers it, so that a box does not hold up the
 * script. Script and BoxWatcher both reach their instance through a static pointer, so only one of
 * each can be in use at a time.
 */
#include "forms/GameOverLayout.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/support/ScriptedServer.h"
#include "tests/win32/TestWindow.h"
#include "win32/ErrorBox.h"
#include "win32/GameOverWindow.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brikon::win32 {
namespace {

// A message box as it showed, answered with OK as soon as it was up.
struct ShownBox {
    std::string Caption{};
    std::string Text{};
    bool Icon{false};
    HWND Owner{nullptr};
    bool OwnerEnabled{true};
};

// Watches this thread for message boxes and answers each with OK.
class BoxWatcher {
public:
    // The module may be null because the hook procedure is in this process and only the current
    // thread is hooked. Boxes raised on another thread would not be seen.
    BoxWatcher() : Hook(SetWindowsHookExW(WH_CBT, &BoxWatcher::Watch, nullptr, GetCurrentThreadId())) {
        Current = this;
    }
    ~BoxWatcher() {
        UnhookWindowsHookEx(Hook);
        Current = nullptr;
    }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::vector<ShownBox> Boxes{};

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
        // This code comes just before a window is activated, when a message box already has its
        // controls and they can be read. wParam is the window's handle.
        if (code == HCBT_ACTIVATE && Current != nullptr) {
            auto* box = reinterpret_cast<HWND>(wParam);
            std::string className(32, '\0');
            className.resize(static_cast<std::size_t>(GetClassNameA(box, className.data(), 32)));
            // The system's class for dialogs, which message boxes have. Other windows activated on
            // this thread are passed over.
            if (className == "#32770") {
                Current->Boxes.push_back(Describe(box));
                // Posted, not sent, because the box is still being activated; its own message loop
                // takes the OK afterwards.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
        }
        // A nonzero result would refuse the activation, so the answer is left to the next hook.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static std::string TextOf(HWND window) {
        // One character more than the length, for the null that GetWindowTextA writes. The string
        // is then cut to the count returned, which leaves the null out.
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
        text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    static ShownBox Describe(HWND box) {
        ShownBox shown{.Caption = TextOf(box), .Owner = GetWindow(box, GW_OWNER)};
        // A box without an owner is recorded as false too; Owner tells the two cases apart.
        shown.OwnerEnabled = shown.Owner != nullptr && IsWindowEnabled(shown.Owner);
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
            std::string className(32, '\0');
            className.resize(static_cast<std::size_t>(GetClassNameA(child, className.data(), 32)));
            // The comparison heeds case, so both spellings are let through. Buttons and other
            // children are skipped.
            if (className != "Static" && className != "STATIC") {
                continue;
            }
            // The low bits of the style give the kind of static control. An icon control is asked
            // for its icon; from the others the text is taken, the last one that is not empty
            // staying.
            if ((style & SS_TYPEMASK) == SS_ICON) {
                // Activated, the box is not yet on show: its icon is what its icon control holds.
                shown.Icon = shown.Icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (!TextOf(child).empty()) {
                shown.Text = TextOf(child);
            }
        }
        return shown;
    }

    HHOOK Hook{nullptr};
    static inline BoxWatcher* Current{nullptr};
};

// Runs steps inside the dialog's own message loop, one a timer tick. A timer
// message comes only when nothing else waits in the queue, so whatever a step
// posted has been handled when the next one runs. A dialog still open after
// the last step is closed, and the test told.
class Script {
public:
    using Step = std::function<void(GameOverWindow&)>;

    // Returns true if the steps closed the dialog themselves, and false if it was still open after
    // the last one and Tick had to close it. Blocks until RunModal returns.
    static bool Run(GameOverWindow& dialog, std::vector<Step> steps) {
        Script script{dialog, std::move(steps)};
        Current = &script;
        // A timer without a window calls Tick from whichever message loop the thread is running,
        // that of a message box included. The id is chosen by the system, so the returned one is
        // needed to stop it.
        const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &Script::Tick);
        dialog.RunModal();
        KillTimer(nullptr, timer);
        Current = nullptr;
        return !script.LeftOpen;
    }

private:
    Script(GameOverWindow& dialog, std::vector<Step> steps) : Dialog(dialog), Steps(std::move(steps)) {}

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        Script& script = *Current;
        if (script.Next < script.Steps.size()) {
            // Next is raised before the step runs, so a tick arriving while a step is inside a
            // nested message loop goes on to the following step and does not repeat this one.
            script.Steps[script.Next++](script.Dialog);
        } else if (script.Dialog.Handle() != nullptr && !script.LeftOpen) {
            // Set before closing, so that later ticks do not close the dialog a second time.
            script.LeftOpen = true;
            script.Dialog.Close();
            // An empty message, which makes a loop waiting in GetMessage turn once more. With a
            // null handle it is posted to the thread, so it arrives even if the window is already
            // gone.
            PostMessageW(script.Dialog.Handle(), WM_NULL, 0, 0);
        }
    }

    GameOverWindow& Dialog;
    std::vector<Step> Steps{};
    std::size_t Next{0};
    bool LeftOpen{false};
    static inline Script* Current{nullptr};
};

// The keys are posted so that they pass through the dialog's message loop, where Tab, Enter and
// Escape can be acted on. Both halves are needed: a button pressed with the space bar clicks on
// the release.
void PostKey(HWND control, WPARAM key) {
    PostMessageW(control, WM_KEYDOWN, key, 0);
    PostMessageW(control, WM_KEYUP, key, 0);
}

// Posts finished characters, not keys, so the result does not depend on the keyboard layout. The
// limit of an edit control applies to them as it does to typing.
void Type(HWND control, std::wstring_view text) {
    for (wchar_t c : text) {
        PostMessageW(control, WM_CHAR, c, 0);
    }
}

// The text is copied into the step, which runs later from the timer. The name is kept as a
// pointer, so it has to outlive the run, as a literal does.
Script::Step TypeInto(const char* name, std::wstring text) {
    return [name, text](GameOverWindow& dialog) { Type(dialog.Control(name), text); };
}

Script::Step Press(const char* name, WPARAM key) {
    return [name, key](GameOverWindow& dialog) { PostKey(dialog.Control(name), key); };
}

void PutOnClipboard(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard wants movable memory and text ended by a null: "a\nb" takes 4 wide characters,
    // 8 bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* target = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, target);
    GlobalUnlock(memory);
    // From here the system owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

Script::Step PasteInto(const char* name, std::wstring text) {
    return [name, text](GameOverWindow& dialog) {
        PutOnClipboard(text);
        PostMessageW(dialog.Control(name), WM_PASTE, 0, 0);
    };
}

// The dialogs' owner: a plain top-level window, as the main window is.
class GameOverWindowTest : public testing::Test {
protected:
    void SetUp() override {
        Owner = CreateTestWindow(L"BrikonTestOwner", DefWindowProcW, L"Owner", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                 {100, 80, 100 + 420, 80 + 440});
        ASSERT_NE(Owner, nullptr);
        ShowWindow(Owner, SW_SHOW);
    }
    void TearDown() override { DestroyWindow(Owner); }

    // The default host is for tests that finish without posting; those that post, or must show
    // that nothing is posted, pass a port of their own. The callback only records the address, so
    // no browser starts. It holds this fixture, which the dialog must not outlive.
    GameOverWindow MakeDialog(std::string siteHost = "127.0.0.1:9") {
        return {Owner, u"8500", std::move(siteHost), ExchangeLimits{},
                [this](HWND, const std::string& url) { Opened.push_back(url); }};
    }

    static std::u16string TextIn(const GameOverWindow& dialog, const char* name) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(dialog.Control(name))) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(GetWindowTextW(dialog.Control(name), text.data(), static_cast<int>(text.size()))));
        return {text.begin(), text.end()};
    }

    HWND Owner{nullptr};
    std::vector<std::string> Opened{};
    // As a member it is hooked before SetUp and unhooked after TearDown, so it covers the whole
    // life of each dialog.
    BoxWatcher Watcher{};
};

TEST_F(GameOverWindowTest, ShowsModallyCentredOverItsOwnerWithTheNameFieldFocusedAndGoesAway) {
    GameOverWindow dialog = MakeDialog();
    // Kept in a variable because IsWindow is asked about it after the dialog has closed.
    const HWND window = dialog.Handle();
    RECT owner{};
    RECT shown{};
    bool ownerEnabled = true;
    HWND focus = nullptr;
    std::string score;
    // The first step takes its readings while the dialog is up, since the owner is enabled again
    // and the window gone once Run returns.
    EXPECT_TRUE(Script::Run(dialog, {[&](GameOverWindow& d) {
                                         GetWindowRect(Owner, &owner);
                                         GetWindowRect(d.Handle(), &shown);
                                         ownerEnabled = IsWindowEnabled(Owner) != FALSE;
                                         focus = GetFocus();
                                         score = d.Text("scoreTLabel");
                                     },
                                     Press("BitBtn1", VK_SPACE)}));
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(focus, dialog.Control("yourNameEdit"));
    EXPECT_EQ(score, "8500");
    const LONG width = shown.right - shown.left;
    const LONG height = shown.bottom - shown.top;
    EXPECT_EQ(shown.left, owner.left + (owner.right - owner.left - width) / 2);
    EXPECT_EQ(shown.top, owner.top + (owner.bottom - owner.top - height) / 2);
    EXPECT_TRUE(IsWindowEnabled(Owner));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(GameOverWindowTest, TabAndShiftTabFollowTheTabOrder) {
    GameOverWindow dialog = MakeDialog();
    std::vector<HWND> focused;
    const auto note = [&](GameOverWindow&) { focused.push_back(GetFocus()); };
    const auto tab = [](GameOverWindow&) { PostKey(GetFocus(), VK_TAB); };
    // Each Tab is posted in one tick and the focus noted in the next, because a posted key is
    // handled only after its step has returned. The fourth Tab wraps round to the name field.
    EXPECT_TRUE(Script::Run(dialog, {tab, note, tab, note, tab, note, tab, note, Press("yourNameEdit", VK_ESCAPE)}));
    const std::vector<HWND> expected = {dialog.Control("yourMessageTMemo"), dialog.Control("SubmitTBitBtn"),
                                        dialog.Control("BitBtn1"), dialog.Control("yourNameEdit")};
    EXPECT_EQ(focused, expected);
}

struct EscapeCase {
    const char* Description{};
    const char* Control{};
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.Description;
}

class GameOverEscape : public GameOverWindowTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(GameOverEscape, ClosesWithTextTypedAndSendsNothing) {
    test::ClosedPort site;
    GameOverWindow dialog = MakeDialog("127.0.0.1:" + std::to_string(site.Port()));
    EXPECT_TRUE(Script::Run(dialog, {TypeInto("yourNameEdit", L"Ana"), TypeInto("yourMessageTMemo", L"Hi"),
                                     Press(GetParam().Control, VK_ESCAPE)}));
    // Had a post been tried, the closed port would have refused it and an error box would have
    // been recorded.
    EXPECT_TRUE(Watcher.Boxes.empty());
    EXPECT_TRUE(Opened.empty());
}

// The key is posted straight to each control, since edits and buttons handle keys in different
// ways and Escape has to get past all four.
INSTANTIATE_TEST_SUITE_P(Controls, GameOverEscape,
                         testing::Values(EscapeCase{"name field", "yourNameEdit"},
                                         EscapeCase{"message field", "yourMessageTMemo"},
                                         EscapeCase{"submit button", "SubmitTBitBtn"},
                                         EscapeCase{"close button", "BitBtn1"}),
                         test::CaseName{});

TEST_F(GameOverWindowTest, EnterInTheMessageStartsALineAndNeverSubmits) {
    GameOverWindow dialog = MakeDialog();
    std::u16string message;
    EXPECT_TRUE(Script::Run(dialog, {TypeInto("yourNameEdit", L"Ana"), TypeInto("yourMessageTMemo", L"a"),
                                     Press("yourMessageTMemo", VK_RETURN), TypeInto("yourMessageTMemo", L"b"),
                                     [&](GameOverWindow& d) { message = TextIn(d, "yourMessageTMemo"); },
                                     Press("yourMessageTMemo", VK_ESCAPE)}));
    // Three keystrokes give four characters, because the line break is stored as CR LF.
    EXPECT_EQ(message, u"a\r\nb");
    EXPECT_TRUE(Watcher.Boxes.empty());
}

struct CheckCase {
    const char* Description{};
    std::wstring Name{};
    const char* Submitter{};
    WPARAM Key{};
    const char* Expected{};
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.Description;
}

class GameOverCheck : public GameOverWindowTest, public testing::WithParamInterface<CheckCase> {};

// The box is the plain one, over the dialog, which stays open with what was typed.
TEST_P(GameOverCheck, ShowsThePlainMessageBoxAndKeepsTheDialog) {
    GameOverWindow dialog = MakeDialog();
    const HWND window = dialog.Handle();
    const CheckCase& c = GetParam();
    std::u16string name;
    // The box runs a message loop of its own until the watcher's OK closes it. The steps after
    // that read the field and close the dialog, which shows that it stayed open.
    EXPECT_TRUE(Script::Run(
        dialog, {TypeInto("yourNameEdit", c.Name), Press(c.Submitter, c.Key),
                 [&](GameOverWindow& d) { name = TextIn(d, "yourNameEdit"); }, Press("yourNameEdit", VK_ESCAPE)}));
    ASSERT_EQ(Watcher.Boxes.size(), 1U);
    const ShownBox& box = Watcher.Boxes.front();
    EXPECT_EQ(box.Text, c.Expected);
    EXPECT_EQ(box.Caption, ApplicationTitle());
    EXPECT_FALSE(box.Icon);
    // While the box is up its owner is disabled, and that is what makes it modal to the dialog.
    EXPECT_EQ(box.Owner, window);
    EXPECT_FALSE(box.OwnerEnabled);
    EXPECT_EQ(name, std::u16string(c.Name.begin(), c.Name.end()));
}

// The name is checked before the message: in the first and last rows both are empty, and the box
// asks for the name.
INSTANTIATE_TEST_SUITE_P(
    Submit, GameOverCheck,
    testing::Values(CheckCase{"empty name by enter", L"", "yourNameEdit", VK_RETURN, "Please enter your name"},
                    CheckCase{"empty message by enter", L"Ana", "yourNameEdit", VK_RETURN, "Please enter your message"},
                    CheckCase{"empty name by the focused button", L"", "SubmitTBitBtn", VK_SPACE,
                              "Please enter your name"}),
    test::CaseName{});

TEST_F(GameOverWindowTest, TheNameTakesThirtyCharacters) {
    GameOverWindow dialog = MakeDialog();
    std::u16string name;
    // One character more than the field takes: 31 are typed and the last is dropped.
    EXPECT_TRUE(Script::Run(
        dialog, {TypeInto("yourNameEdit", std::wstring(31, L'n')),
                 [&](GameOverWindow& d) { name = TextIn(d, "yourNameEdit"); }, Press("yourNameEdit", VK_ESCAPE)}));
    EXPECT_EQ(name, std::u16string(30, u'n'));
}

struct LimitCase {
    const char* Description{};
    std::wstring Typed{};
    std::wstring Pasted{};  // empty: Enter is pressed instead
    std::u16string Expected{};
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.Description;
}

class GameOverMessageLimit : public GameOverWindowTest, public testing::WithParamInterface<LimitCase> {};

// 500 characters as the site receives them, a line break being CR LF.
TEST_P(GameOverMessageLimit, KeepsWhatFits) {
    GameOverWindow dialog = MakeDialog();
    const LimitCase& c = GetParam();
    std::u16string message;
    std::vector<Script::Step> steps = {TypeInto("yourMessageTMemo", c.Typed)};
    // Either way the text typed before has been handled by then, so the key or the paste meets a
    // field that is already filled.
    steps.push_back(c.Pasted.empty() ? Press("yourMessageTMemo", VK_RETURN) : PasteInto("yourMessageTMemo", c.Pasted));
    steps.emplace_back([&](GameOverWindow& d) { message = TextIn(d, "yourMessageTMemo"); });
    steps.push_back(Press("yourMessageTMemo", VK_ESCAPE));
    EXPECT_TRUE(Script::Run(dialog, steps));
    EXPECT_EQ(message, c.Expected);
}

const std::u16string Filled498(498, u'x');

// A break counts as two characters and goes in whole or not at all. After 498, Enter makes 500 and
// fits; after 499 it would make 501, so nothing is added, not even a lone CR. Pasting "a\nb" after
// 498 gives 499 with the "a"; the break would make 501, so the paste ends there and the "b" is
// dropped too, though it alone would fit.
INSTANTIATE_TEST_SUITE_P(
    Message, GameOverMessageLimit,
    testing::Values(LimitCase{"paste over the limit", L"", std::wstring(600, L'p'), std::u16string(500, u'p')},
                    LimitCase{"pasted lone line feeds become CR LF", L"", L"a\nb", u"a\r\nb"},
                    LimitCase{"a pasted break that no longer fits", std::wstring(498, L'x'), L"a\nb", Filled498 + u"a"},
                    LimitCase{"enter with room for one character", std::wstring(499, L'x'), L"",
                              std::u16string(499, u'x')},
                    LimitCase{"enter with room for the break", std::wstring(498, L'x'), L"", Filled498 + u"\r\n"}),
    test::CaseName{});

// The error box reports the failure; nothing opens and the dialog stays as it was.
TEST_F(GameOverWindowTest, AFailedPostShowsTheDefaultErrorBox) {
    // Nothing listens on this port, so connecting fails with 10061, the Winsock code for a refused
    // connection, which the box quotes.
    test::ClosedPort site;
    GameOverWindow dialog = MakeDialog("127.0.0.1:" + std::to_string(site.Port()));
    const HWND window = dialog.Handle();
    std::u16string name;
    std::u16string message;
    EXPECT_TRUE(Script::Run(dialog, {TypeInto("yourNameEdit", L"Ana"), TypeInto("yourMessageTMemo", L"Hi"),
                                     Press("yourNameEdit", VK_RETURN),
                                     [&](GameOverWindow& d) {
                                         name = TextIn(d, "yourNameEdit");
                                         message = TextIn(d, "yourMessageTMemo");
                                     },
                                     Press("BitBtn1", VK_SPACE)}));
    ASSERT_EQ(Watcher.Boxes.size(), 1U);
    const ShownBox& box = Watcher.Boxes.front();
    EXPECT_EQ(box.Text, "Socket Error # 10061\r\nConnection refused.");
    EXPECT_EQ(box.Caption, ApplicationTitle());
    EXPECT_TRUE(box.Icon);
    EXPECT_EQ(box.Owner, window);
    EXPECT_EQ(name, u"Ana");
    EXPECT_EQ(message, u"Hi");
    EXPECT_TRUE(Opened.empty());
}

TEST_F(GameOverWindowTest, AnAcceptedPostOpensTheBestScoresAndCloses) {
    test::ScriptedServer site({test::ServerTurn{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}});
    GameOverWindow dialog = MakeDialog(site.SiteHost());
    // No step closes the dialog here. The accepted post has to do it, or Tick would close it and
    // Run would return false.
    EXPECT_TRUE(Script::Run(dialog, {TypeInto("yourNameEdit", L"Andr\u00e9"), TypeInto("yourMessageTMemo", L"Hi"),
                                     Press("SubmitTBitBtn", VK_SPACE)}));
    EXPECT_TRUE(Watcher.Boxes.empty());
    EXPECT_EQ(Opened, std::vector<std::string>{"http://" + site.SiteHost() + "/best-brikon-game-score.html"});
    // Asserted, because front() may not be called on an empty list. In the request the name
    // follows the blank line that ends the headers, so it is the first line of the body.
    ASSERT_EQ(site.Connections().size(), 1U);
    // The name goes out in Windows-1252: é is the one byte 0xE9.
    EXPECT_NE(site.Connections().front().Request.find("\r\n\r\nAndr\xE9\r\n"), std::string::npos);
}

}  // namespace
}  // namespace brikon::win32

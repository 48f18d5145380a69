/*
 * Shows a form as a modal window over its owner and blocks until it is closed. The constructor
 * makes the window and its controls, then switches the window to its own procedure; RunModal pumps
 * messages until Closed is set, then destroys the window, so an object can be run once. Messages
 * reach FormControls first, and what it leaves goes to OnMessage; button clicks and the Enter and
 * Esc keys end in Dialog, which is given this object at construction. Text put into the memo by
 * paste or line break is first measured against the room left by MemoRoom.
 */
#include "win32/GameOverWindow.h"

#include "dialog/MessageLength.h"
#include "forms/GameOverLayout.h"
#include "win32/Browser.h"
#include "win32/ErrorBox.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include <commctrl.h>

namespace brikon::win32 {
namespace {

constexpr const wchar_t* ClassName = L"BrikonGameOver";
// Without WS_VISIBLE the window stays hidden until RunModal has centred it. WS_CLIPCHILDREN keeps
// the form's own painting off its control windows.
constexpr DWORD WindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr UINT_PTR MemoSubclassId = 1;

const forms::FormLayout& Form = forms::GameOverForm;

struct KeyControl {
    const char* Name{};
    DialogControl Control{};
};

constexpr std::array KeyControls = {
    KeyControl{"yourNameEdit", DialogControl::NameEdit},
    KeyControl{"yourMessageTMemo", DialogControl::MessageMemo},
    KeyControl{"SubmitTBitBtn", DialogControl::SubmitButton},
    KeyControl{"BitBtn1", DialogControl::CloseButton},
};

// The buffer has one extra place for the terminating null, and the second call's count cuts it off
// again: an empty control gives size 1, then 0.
std::wstring WideTextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// MinGW's wchar_t is UTF-16 as char16_t is: a plain copy.
std::u16string TextOf(HWND control) {
    const std::wstring text = WideTextOf(control);
    return {text.begin(), text.end()};
}

// What an edit makes of a line break is CR LF; a pasted lone CR or LF would
// show as none and go out as one.
std::u16string WithCrLfBreaks(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    // CR LF is taken as one break by skipping its LF, so "a\r\nb" stays as it is and "a\nb"
    // becomes "a\r\nb". LF CR is two breaks, since the skip applies to an LF after a CR and not
    // the reverse.
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t c = text[index];
        if (c == u'\r' || c == u'\n') {
            result += u"\r\n";
            if (c == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n') {
                ++index;
            }
        } else {
            result.push_back(c);
        }
    }
    return result;
}

// Runs for each dialog made. Once the name is registered a further call fails and changes nothing,
// so its result is not needed. DefWindowProcW serves as the procedure while the object is still
// being built.
void RegisterWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
}

}  // namespace

GameOverWindow::GameOverWindow(HWND owner, std::u16string scoreText, std::string siteHost, ExchangeLimits limits,
                               PageOpener opener)
    : Owner(owner), Score(std::move(scoreText)), Opener(std::move(opener)), Dialog(*this, std::move(siteHost), limits) {
    RegisterWindowClass();
    const SIZE outer = WindowSizeForClient(Form.Client, WindowStyle, WindowExStyle);
    Window = CreateWindowExW(WindowExStyle, ClassName, WideFrom1252(Form.Caption).c_str(), WindowStyle, 0, 0, outer.cx,
                             outer.cy, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (Window == nullptr) {
        throw std::runtime_error("The game-over dialog cannot be made");
    }
    Controls = std::make_unique<FormControls>(Window, Form);
    // The order matters: OnMessage uses Controls without a check, so they are made before the
    // window's procedure is replaced, and the pointer is stored first so that WindowProc finds it
    // from its first message.
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GameOverWindow::WindowProc));
    Controls->SetLabelText("scoreTLabel", Text1252From(std::wstring(Score.begin(), Score.end())));
    SetWindowSubclass(Control("yourMessageTMemo"), &GameOverWindow::MemoProc, MemoSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

GameOverWindow::~GameOverWindow() {
    // Covers a dialog that was never run; RunModal leaves Window null. Controls still exists here,
    // as members go after this body, so messages sent during the destruction can be handled.
    if (Window != nullptr) {
        DestroyWindow(Window);
    }
}

HWND GameOverWindow::Control(std::string_view name) const {
    return Controls->Control(name);
}

std::string GameOverWindow::Text(std::string_view name) const {
    return Controls->Text(name);
}

void GameOverWindow::RunModal() {
    CentreOverOwner();
    if (Owner != nullptr) {
        EnableWindow(Owner, FALSE);
    }
    ShowWindow(Window, SW_SHOW);
    SetFocus(Control("yourNameEdit"));
    MSG message{};
    while (!Closed) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: the main loop must see its quit message too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        // TakeKey must come first, because IsDialogMessageW would use up Enter and Esc itself.
        // When it returns true it has already translated and dispatched the message, so doing that
        // again here would deliver it twice.
        if (TakeKey(message) || IsDialogMessageW(Window, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Enabled before the dialog goes, so that Windows activates the owner again.
    if (Owner != nullptr) {
        EnableWindow(Owner, TRUE);
    }
    DestroyWindow(Window);
    Window = nullptr;
}

// Outer rectangles, frames included; the division truncates toward zero, and
// the dialog never starts left of or above the virtual screen.
void GameOverWindow::CentreOverOwner() {
    RECT dialog{};
    GetWindowRect(Window, &dialog);
    const LONG screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const LONG screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // With no owner the dialog is centred on the whole virtual screen, whose left and top can be
    // negative when a monitor lies left of or above the primary one.
    RECT over{screenLeft, screenTop, screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN),
              screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    if (Owner != nullptr) {
        GetWindowRect(Owner, &over);
    }
    const LONG width = dialog.right - dialog.left;
    const LONG height = dialog.bottom - dialog.top;
    // For an owner from 10 to 410 and a dialog 300 wide this gives 10 + (400 - 300) / 2 = 60. A
    // dialog 500 wide gives 10 - 50 = -40, which is raised to 0 if the virtual screen starts
    // there.
    const LONG left = std::max(over.left + (over.right - over.left - width) / 2, screenLeft);
    const LONG top = std::max(over.top + (over.bottom - over.top - height) / 2, screenTop);
    SetWindowPos(Window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Enter and Esc go to the dialog's handlers before Windows' dialog keys see
// them; whatever the handler leaves goes on to the control as usual.
bool GameOverWindow::TakeKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE)) {
        return false;
    }
    // A key message carries the window that has the focus, so this finds the control being typed
    // in. For a control outside the table the key is left to IsDialogMessageW.
    for (const KeyControl& keyControl : KeyControls) {
        if (message.hwnd == Control(keyControl.Name)) {
            const DialogKey key = message.wParam == VK_RETURN ? DialogKey::Enter : DialogKey::Escape;
            bool used = false;
            RunHandler(Window, [&] { used = Dialog.KeyDown(keyControl.Control, key); });
            return used;
        }
    }
    return false;
}

LRESULT CALLBACK GameOverWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<GameOverWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->Window != window) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT GameOverWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> result = Controls->HandleFormMessage(message, wParam, lParam)) {
        return *result;
    }
    switch (message) {
        case WM_COMMAND:
            // STN_CLICKED has the same value, 0, as BN_CLICKED, so label clicks pass this test
            // too; Command then ignores ids other than those of its two buttons.
            if (HIWORD(wParam) == BN_CLICKED) {
                Command(LOWORD(wParam));
            }
            return 0;
        case WM_CLOSE: Close(); return 0;
        case WM_NEXTDLGCTL: MoveFocus(wParam, lParam); return 0;
        case WM_ACTIVATE:
            // A plain window gives the focus to itself when activated; a dialog
            // gives it back to the control that had it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                // Remembers a control of this dialog alone; otherwise null, and the next
                // activation moves no focus. Returning 0 below keeps DefWindowProcW from giving
                // the focus to the window itself.
                FocusBeforeDeactivation = focus != nullptr && IsChild(Window, focus) ? focus : nullptr;
            } else if (FocusBeforeDeactivation != nullptr) {
                SetFocus(FocusBeforeDeactivation);
            }
            return 0;
        default: return DefWindowProcW(Window, message, wParam, lParam);
    }
}

// IsDialogMessage asks for Tab and Shift+Tab with WM_NEXTDLGCTL, which only a
// dialog's own window procedure answers; an edit tabbed into has its text
// selected, as in a dialog.
void GameOverWindow::MoveFocus(WPARAM wParam, LPARAM lParam) {
    // The message has two forms: with a nonzero low word in lParam, wParam is the window to focus;
    // otherwise wParam tells the direction, nonzero meaning the previous tab stop.
    HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                    : GetNextDlgTabItem(Window, GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (next == nullptr) {
        return;
    }
    SetFocus(next);
    if ((SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
        SendMessageW(next, EM_SETSEL, 0, -1);
    }
}

void GameOverWindow::Command(int id) {
    if (id == FormControls::ControlId(Form, "SubmitTBitBtn")) {
        RunHandler(Window, [this] { Dialog.SubmitTBitBtnClick(); });
    } else if (id == FormControls::ControlId(Form, "BitBtn1")) {
        RunHandler(Window, [this] { Dialog.BitBtn1Click(); });
    }
}

LRESULT CALLBACK GameOverWindow::MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR data) {
    if (message == WM_PASTE) {
        auto* self = reinterpret_cast<GameOverWindow*>(data);
        RunHandler(self->Window, [self] { self->PasteIntoMemo(); });
        // The message stops here, or the edit would paste the clipboard a second time, without the
        // cut to fit.
        return 0;
    }
    return DefSubclassProc(memo, message, wParam, lParam);
}

// A paste over the limit keeps what fits, counted as the site receives it.
void GameOverWindow::PasteIntoMemo() {
    if (!OpenClipboard(Window)) {
        return;
    }
    std::u16string pasted;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const char16_t*>(GlobalLock(data))) {
            // Copied while the memory is locked, since the handle belongs to the clipboard and may
            // not be used after CloseClipboard.
            pasted = text;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // Breaks are made CR LF before measuring, so that the length checked is that of the text
    // really inserted.
    const std::u16string breaks = WithCrLfBreaks(pasted);
    ReplaceMemoSelection(std::u16string_view(breaks).substr(0, FittingLength(breaks, MemoRoom())));
}

std::size_t GameOverWindow::MemoRoom() const {
    HWND memo = Control("yourMessageTMemo");
    const std::u16string text = TextOf(memo);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::u16string_view view(text);
    // The selected part is left out because the insertion replaces it. With a limit of 10 and a
    // text counting 8, 3 of them selected, 5 are kept and the room is 5.
    const std::size_t kept = MessageLength(view.substr(0, start)) + MessageLength(view.substr(end));
    const auto limit = static_cast<std::size_t>(forms::MessageMaxLength);
    // The sizes are unsigned, so a text already over the limit must give 0 here; a plain
    // subtraction would wrap to a huge room.
    return kept < limit ? limit - kept : 0;
}

void GameOverWindow::ReplaceMemoSelection(std::u16string_view text) {
    const std::wstring wide(text.begin(), text.end());
    // TRUE lets the user undo the change. With nothing selected the text goes in at the caret.
    SendMessageW(Control("yourMessageTMemo"), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::u16string GameOverWindow::ScoreText() const {
    return Score;
}

std::u16string GameOverWindow::NameText() const {
    return TextOf(Control("yourNameEdit"));
}

std::u16string GameOverWindow::MessageText() const {
    return TextOf(Control("yourMessageTMemo"));
}

void GameOverWindow::ShowPlainMessage(std::string_view text) {
    MessageBoxA(Window, std::string(text).c_str(), ApplicationTitle().c_str(), MB_OK);
}

void GameOverWindow::InsertMessageLineBreak() {
    constexpr std::u16string_view lineBreak = u"\r\n";
    // The break goes in whole or not at all; without room for it the memo and its selection stay
    // as they are.
    if (MemoRoom() >= MessageLength(lineBreak)) {
        ReplaceMemoSelection(lineBreak);
    }
}

// Whether a browser opened is not looked at.
void GameOverWindow::OpenInBrowser(HWND dialog, const std::string& url) {
    win32::OpenInBrowser(dialog, url);
}

void GameOverWindow::OpenPage(const std::string& url) {
    Opener(Window, url);
}

void GameOverWindow::Close() {
    // Sets the flag alone, as this can run inside a handler of the window. RunModal sees it once
    // the current message is done, and enables the owner before destroying the window.
    Closed = true;
}

void ShowGameOverDialog(HWND owner, const std::u16string& scoreText, const std::string& siteHost) {
    GameOverWindow dialog(owner, scoreText, siteHost);
    dialog.RunModal();
}

}  // namespace brikon::win32

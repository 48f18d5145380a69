/*
 * Builds the main window, turns its messages into calls on the engine, and carries out the
 * engine's requests on the controls, the timer and the pictures. The constructor makes the window,
 * then its controls, then the timer, and runs FormCreate last because that needs all three.
 * WindowProc finds the object through the window's user data and leaves messages to Windows until
 * Form is set; OnMessage then offers them to the controls first. Keys and commands go on through
 * Handle, while ticks arrive by the timer's callback. Ticks only borrows the scheduler that Timer
 * owns, so it is good no longer than Timer is.
 */
#include "win32/MainForm.h"

#include "forms/MainFormLayout.h"
#include "win32/Browser.h"
#include "win32/ErrorBox.h"

#include <stdexcept>
#include <utility>

namespace brikon::win32 {

namespace {

constexpr wchar_t ClassName[] = L"TForm1";
// No sizing border and no maximize box, so the client area keeps the form's size. The same styles
// must go to WindowSizeForClient and CreateWindowExW, or the computed frame would not fit the real
// one.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = 0;
// SetTimer gets this id and WM_TIMER brings it back in wParam, where OnTimerMessage compares it.
constexpr UINT_PTR GameTimerId = 1;
constexpr const wchar_t* MainIconName = L"MAINICON";

// By CounterLabel.
constexpr std::array<const char*, 3> CounterLabelNames = {"L_Score", "L_Niveau", "L_Lignes"};

int IdOf(const char* control) {
    return FormControls::ControlId(forms::MainForm, control);
}

PixelSurface PixelsOf(DibSurface& surface) {
    return {surface.Pixels(), surface.Width(), surface.Height()};
}

}  // namespace

std::string MainCaption(std::string_view siteHost) {
    return std::string(forms::MainCaptionPrefix) + std::string(siteHost);
}

// None is also how WM_SYSKEYDOWN tells that a key is not the game's and needs no handler.
GameKey GameKeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_RETURN: return GameKey::Enter;
        case VK_ESCAPE: return GameKey::Escape;
        case VK_LEFT: return GameKey::Left;
        case VK_UP: return GameKey::Up;
        case VK_RIGHT: return GameKey::Right;
        case VK_DOWN: return GameKey::Down;
        default: return GameKey::None;
    }
}

// GameWindow is the first base, so it is already built when GameEngine receives the reference, but
// the members here are not: Form and Timer are still empty. Painter's pictures load before the
// body runs, so a missing one throws before there is a window to clean up.
TForm1::TForm1(GameOverShow showGameOver, std::string siteHost, SeedClock clock)
    : GameEngine(static_cast<GameWindow&>(*this), std::move(clock)),
      ShowGameOver(std::move(showGameOver)),
      Host(std::move(siteHost)),
      Painter(LoadWellPictures()) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = WindowProc;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    formClass.hIcon = LoadIconW(instance, MainIconName);
    formClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MainIconName, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    formClass.lpszClassName = ClassName;
    RegisterClassExW(&formClass);  // fails harmlessly when a window before this one registered it

    const SIZE outer = WindowSizeForClient(forms::MainForm.Client, WindowStyle, WindowExStyle);
    // The last argument comes back in WM_NCCREATE, where WindowProc stores it. Messages sent
    // during this call find Form still empty and get Windows' default handling.
    Window = CreateWindowExW(WindowExStyle, ClassName, WideFrom1252(MainCaption(Host)).c_str(), WindowStyle,
                             CW_USEDEFAULT, CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance, this);
    if (Window == nullptr) {
        throw std::runtime_error("The main window cannot be made");
    }
    // Once this assignment is done, WindowProc passes messages on to OnMessage.
    Form = std::make_unique<FormControls>(Window, forms::MainForm);
    Form->SetLabelText("Label5", Host);
    const Picture logo = LoadLogo();
    Form->SetPicture("Image2", logo.Pixels.data(), logo.Width, logo.Height, true);
    const Picture strip = LoadHeaderStrip();
    Form->SetPicture("Image3", strip.Pixels.data(), strip.Width, strip.Height, false);
    BuildMenu();

    // The plain pointer is taken before ownership moves into Timer, because WM_TIMER has to reach
    // the scheduler's OnTimerMessage directly.
    auto ticks = std::make_unique<WindowTickScheduler>(Window, GameTimerId);
    Ticks = ticks.get();
    Timer = std::make_unique<GameTimer>(StoredTimerInterval, true, std::move(ticks));
    // A tick runs under the error guard alone, without the Settle and Review that Handle puts
    // around events from outside the timer.
    Timer->SetOnTimer([this] { RunHandler(Window, [this] { TTimer1Timer(); }); });
    // The first callback tells the timer whether ticks would go unseen; the second hands the
    // engine a number of such ticks in one call.
    Timer->SetDozeWhile([this] { return TicksUnseen(); },
                        [this](std::uint32_t count) { RunHandler(Window, [this, count] { UnseenTicks(count); }); });
    // Handle uses Timer before and after the handler, so this has to follow the timer and its
    // callbacks.
    Handle([this] { FormCreate(); });
}

// The timer goes first, as its scheduler stops a Windows timer that is tied to the window's
// handle.
TForm1::~TForm1() {
    Timer.reset();
    if (Window != nullptr) {
        // With the pointer cleared, the messages DestroyWindow sends go to DefWindowProcW and not
        // into an object being torn down. WM_DESTROY therefore posts no quit message on this path.
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        DestroyWindow(Window);
    }
    Form.reset();
    if (Menu.MainMenu1 != nullptr) {
        // Windows frees a menu by itself only when it is attached to a window. This one never is,
        // so it is destroyed here, and its submenus go with it.
        DestroyMenu(Menu.MainMenu1);
    }
}

// The items keep the form's names: N11 for level 1, N01 for no starting rows.
void TForm1::BuildMenu() {
    Menu.MainMenu1 = CreateMenu();
    Menu.Jeu1 = CreatePopupMenu();
    Menu.Niveaudedpart1 = CreatePopupMenu();
    Menu.Dificult1 = CreatePopupMenu();
    for (int level = 1; level <= LevelItemCount; ++level) {
        // Ids count from the first item of each group: level 3 gets 300 + 3 - 1 = 302 and
        // difficulty 4 gets 320 + 4 = 324. Levels end at 308, clear of the difficulties at 320 to
        // 329; OnCommand relies on that gap.
        const std::wstring caption = L"&" + std::to_wstring(level);
        AppendMenuW(Menu.Niveaudedpart1, MF_STRING, FirstLevelItemId + level - 1, caption.c_str());
    }
    for (int difficulty = 0; difficulty < DifficultyItemCount; ++difficulty) {
        const std::wstring caption = L"&" + std::to_wstring(difficulty);
        AppendMenuW(Menu.Dificult1, MF_STRING, FirstDifficultyItemId + difficulty, caption.c_str());
    }
    AppendMenuW(Menu.Jeu1, MF_POPUP, reinterpret_cast<UINT_PTR>(Menu.Niveaudedpart1), L"Level");
    AppendMenuW(Menu.Jeu1, MF_POPUP, reinterpret_cast<UINT_PTR>(Menu.Dificult1), L"Dificulty");
    AppendMenuW(Menu.MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(Menu.Jeu1), L"menu");
    // Search by command goes down into submenus, so the top menu's handle is enough to reach any
    // item.
    CheckMenuItem(Menu.MainMenu1, FirstLevelItemId, MF_BYCOMMAND | MF_CHECKED);
    CheckMenuItem(Menu.MainMenu1, FirstDifficultyItemId, MF_BYCOMMAND | MF_CHECKED);
}

void TForm1::Show(int showCommand) {
    // Done once only, so a later showing leaves the window where the player has moved it.
    if (!Centred) {
        Centred = true;
        RECT outer{};
        GetWindowRect(Window, &outer);
        // The desktop spans all monitors and its origin can be negative, so the right and bottom
        // edges are origin plus size: -1920 with a width of 3840 gives 1920.
        const RECT desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                           GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                           GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        const POINT corner = CentredTopLeft(desktop, {outer.right - outer.left, outer.bottom - outer.top});
        SetWindowPos(Window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(Window, showCommand);
    UpdateWindow(Window);
}

void TForm1::FormCreate() {
    const SIZE outer = WindowSizeForClient(forms::MainForm.Client, WindowStyle, WindowExStyle);
    SetWindowPos(Window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InitialiseGame();
}

// GameWindow

void TForm1::SetTimerInterval(std::uint16_t milliseconds) {
    Timer->SetInterval(milliseconds);
}

void TForm1::SetTimerEnabled(bool enabled) {
    Timer->SetEnabled(enabled);
}

bool TForm1::TimerEnabled() const {
    return Timer->Enabled();
}

// The enum's value is the index into CounterLabelNames, so the two must keep the same order.
void TForm1::SetCounterCaption(CounterLabel label, const std::string& text) {
    Form->SetLabelText(CounterLabelNames[static_cast<std::size_t>(label)], text);
}

void TForm1::SetPauseCaption(const std::string& caption) {
    SetWindowTextW(Form->Control("PauzaTSpeedButton"), WideFrom1252(caption).c_str());
}

void TForm1::SetPauseEnabled(bool enabled) {
    EnableWindow(Form->Control("PauzaTSpeedButton"), enabled ? TRUE : FALSE);
}

// The check box itself holds the state; no copy is kept. BM_SETCHECK sends no click, so setting it
// from the engine does not come back as a command.
bool TForm1::PauseChecked() const {
    return SendMessageW(Form->Control("Pause1"), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::SetPauseChecked(bool checked) {
    SendMessageW(Form->Control("Pause1"), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Painting goes to the form's canvas, and Changed then reports that the picture is different.
// DrawBackground shares this canvas, while the preview has its own.
void TForm1::Draw() {
    Painter.Draw(PixelsOf(Form->Canvas("Image")), CurrentState());
    Form->Changed("Image");
}

void TForm1::DrawPreview() {
    Painter.DrawPreview(PixelsOf(Form->Canvas("Image1")), CurrentState());
    Form->Changed("Image1");
}

void TForm1::DrawBackground() {
    Painter.DrawBackground(PixelsOf(Form->Canvas("Image")));
    Form->Changed("Image");
}

// The dialog gets the score as the label's text, so the label must be up to date before this call.
// It returns when the dialog has closed, or at once when no callback was given.
void TForm1::ShowGameOverDialog() {
    if (ShowGameOver) {
        ShowGameOver(Window, Form->Text("L_Score"));
    }
}

// Commands

void TForm1::OpenSite() {
    const std::string address = "http://" + Host;
    OpenInBrowser(Window, address);
}

void TForm1::SpeedButton1Click() {
    OpenSite();
}

void TForm1::Label5Click() {
    OpenSite();
}

void TForm1::Button1Click() {
    // Messages keep running while the dialog is open, so the ticks are held off. The earlier state
    // is put back, not simply "on", so a stopped timer stays stopped.
    const bool wasEnabled = Timer->Enabled();
    Timer->SetEnabled(false);
    ShowGameOverDialog();
    Timer->SetEnabled(wasEnabled);
}

// Clears both groups, then marks what the engine's state holds: StartLevel counts from 1 and
// Difficulty from 0, so 3 and 4 mark items 302 and 324. A value outside its group's range leaves
// that group unmarked.
void TForm1::CheckedRefresh() {
    const GameState& state = CurrentState();
    for (int item = 0; item < LevelItemCount; ++item) {
        CheckMenuItem(Menu.MainMenu1, FirstLevelItemId + item, MF_BYCOMMAND | MF_UNCHECKED);
    }
    for (int item = 0; item < DifficultyItemCount; ++item) {
        CheckMenuItem(Menu.MainMenu1, FirstDifficultyItemId + item, MF_BYCOMMAND | MF_UNCHECKED);
    }
    if (state.StartLevel >= 1 && state.StartLevel <= LevelItemCount) {
        CheckMenuItem(Menu.MainMenu1, FirstLevelItemId + state.StartLevel - 1, MF_BYCOMMAND | MF_CHECKED);
    }
    if (state.Difficulty < DifficultyItemCount) {
        CheckMenuItem(Menu.MainMenu1, FirstDifficultyItemId + state.Difficulty, MF_BYCOMMAND | MF_CHECKED);
    }
}

// The id must be that of an existing item: GetMenuState answers an unknown one with all bits set,
// which would read as checked.
bool TForm1::ItemChecked(UINT itemId) const {
    return (GetMenuState(Menu.MainMenu1, itemId, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Messages

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The pointer is null before WM_NCCREATE and after the destructor has cleared it; Form is null
    // while the constructor is still at work.
    if (form == nullptr || form->Form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->OnMessage(message, wParam, lParam);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The optional tells "handled, with result 0" apart from "not handled", so a zero result also
    // ends here.
    if (const std::optional<LRESULT> result = Form->HandleFormMessage(message, wParam, lParam)) {
        return *result;
    }
    switch (message) {
        case WM_TIMER:
            if (Ticks->OnTimerMessage(wParam)) {
                return 0;
            }
            break;
        // No control takes the focus, so the window sees every key, as a key
        // preview would; with Alt held the game's keys count all the same.
        case WM_KEYDOWN: Handle([this, wParam] { FormKeyDown(GameKeyOf(wParam)); }); return 0;
        case WM_SYSKEYDOWN:
            // The message goes on to DefWindowProcW even after the game has used the key, which
            // keeps Alt+F4 and the system menu working.
            if (const GameKey key = GameKeyOf(wParam); key != GameKey::None) {
                Handle([this, key] { FormKeyDown(key); });
            }
            break;
        // Clicks alone: BN_CLICKED, STN_CLICKED and a menu's command all come as 0.
        case WM_COMMAND:
            if (HIWORD(wParam) == 0) {
                OnCommand(LOWORD(wParam));
            }
            return 0;
        // Ends the message loop once the window is closed.
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: break;
    }
    return DefWindowProcW(Window, message, wParam, lParam);
}

// Control ids are looked up by name at run time, hence a chain of tests and not a switch. The
// controls come first, so none may have an id within the two menu ranges. Other ids are ignored.
void TForm1::OnCommand(int id) {
    if (id == IdOf("SpeedButton2")) {
        Handle([this] { SpeedButton2Click(); });
    } else if (id == IdOf("PauzaTSpeedButton")) {
        Handle([this] { PauzaTSpeedButtonClick(); });
    } else if (id == IdOf("SpeedButton1")) {
        Handle([this] { SpeedButton1Click(); });
    } else if (id == IdOf("Label5")) {
        Handle([this] { Label5Click(); });
    } else if (id == IdOf("Button1")) {
        Handle([this] { Button1Click(); });
    } else if (id >= static_cast<int>(FirstLevelItemId) && id < static_cast<int>(FirstLevelItemId) + LevelItemCount) {
        Handle([this, id] {
            // Item 304 gives 304 - 300 + 1 = level 5. The marks are refreshed afterwards from the
            // engine's state, so they show what it holds and not merely what was clicked.
            SetStartLevel(static_cast<std::uint8_t>(id - FirstLevelItemId + 1));
            CheckedRefresh();
        });
    } else if (id >= static_cast<int>(FirstDifficultyItemId) &&
               id < static_cast<int>(FirstDifficultyItemId) + DifficultyItemCount) {
        Handle([this, id] {
            SetDifficulty(static_cast<std::uint8_t>(id - FirstDifficultyItemId));
            CheckedRefresh();
        });
    }
}

}  // namespace brikon::win32

#pragma once

#include "engine/GameEngine.h"
#include "engine/GameTimer.h"
#include "engine/GameWindow.h"
#include "engine/Keys.h"
#include "win32/ErrorBox.h"
#include "win32/FormControls.h"
#include "win32/WellPainter.h"
#include "win32/WindowTickScheduler.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <windows.h>

namespace brikon::win32 {

// The timer's interval as the form stores it; FormCreate sets the level's
// period before the first tick can come.
inline constexpr std::uint16_t StoredTimerInterval = 300;

inline constexpr int LevelItemCount = 9;        // starting levels 1..9
inline constexpr int DifficultyItemCount = 10;  // starting rows 0..9
// Command ids of the settings items: N11..N91 from the first, N01..N92 from the second.
inline constexpr UINT FirstLevelItemId = 300;
inline constexpr UINT FirstDifficultyItemId = 320;

// The window's caption for a site's host.
std::string MainCaption(std::string_view siteHost);

// Windows' virtual keys as the engine knows them: the numbers are the same,
// and any other key names none of the game's keys.
GameKey GameKeyOf(WPARAM virtualKey);

// The settings menu MainMenu1: made, never attached to anything, so the
// player can never open it; its items have the check marks.
struct SettingsMenu {
    HMENU MainMenu1{nullptr};
    HMENU Jeu1{nullptr};
    HMENU Niveaudedpart1{nullptr};
    HMENU Dificult1{nullptr};
};

// The main window. It is the engine's window and the engine itself, so every
// game operation is one of its methods and there is one game state.
class TForm1 final : public GameWindow, public GameEngine {
public:
    // Shows the game-over dialog over `owner` with the score label's text and
    // returns once it has closed.
    using GameOverShow = std::function<void(HWND owner, const std::string& scoreText)>;

    explicit TForm1(GameOverShow showGameOver, std::string siteHost, SeedClock clock = MonotonicClockSeed);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return Window; }
    const FormControls& Controls() const { return *Form; }
    // Shows the window, centred on the desktop at its first showing.
    void Show(int showCommand);

    // GameWindow
    void SetTimerInterval(std::uint16_t milliseconds) override;
    void SetTimerEnabled(bool enabled) override;
    bool TimerEnabled() const override;
    void SetCounterCaption(CounterLabel label, const std::string& text) override;
    void SetPauseCaption(const std::string& caption) override;
    void SetPauseEnabled(bool enabled) override;
    bool PauseChecked() const override;
    void SetPauseChecked(bool checked) override;
    void Draw() override;
    void DrawPreview() override;
    void DrawBackground() override;
    void ShowGameOverDialog() override;

    void FormCreate();
    void SpeedButton1Click();
    void Label5Click();
    void Button1Click();
    void CheckedRefresh();
    bool ItemChecked(UINT itemId) const;

    GameTimer& TTimer1() { return *Timer; }
    SettingsMenu Menu{};

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id);
    void OpenSite();
    void BuildMenu();

    // Every event that reaches the game comes through here: the ticks the
    // timer slept through first, then the handler under the error guard.
    template <typename Handler>
    void Handle(Handler&& handler) {
        Timer->Settle();
        RunHandler(Window, std::forward<Handler>(handler));
        Timer->Review();
    }

    GameOverShow ShowGameOver{};
    std::string Host{};
    HWND Window{nullptr};
    std::unique_ptr<FormControls> Form{};
    WindowTickScheduler* Ticks{nullptr};
    std::unique_ptr<GameTimer> Timer{};
    WellPainter Painter;
    bool Centred{false};
};

}  // namespace brikon::win32

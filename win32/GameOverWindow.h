#pragma once

#include "dialog/GameOverDialog.h"
#include "dialog/GameOverView.h"
#include "win32/FormControls.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <windows.h>

namespace brikon::win32 {

// The game-over dialog as a Win32 window built from forms::GameOverForm. One
// per showing: the caller creates it over the main window, runs it and lets it
// go; the behaviour (keys, checks, post, page) is GameOverDialog's.
class GameOverWindow final : public GameOverView {
public:
    // Opens an address in the player's browser, the dialog's window as owner.
    using PageOpener = std::function<void(HWND dialog, const std::string& url)>;
    static void OpenInBrowser(HWND dialog, const std::string& url);

    GameOverWindow(HWND owner, std::u16string scoreText, std::string siteHost, ExchangeLimits limits = {},
                   PageOpener opener = OpenInBrowser);
    ~GameOverWindow() override;
    GameOverWindow(const GameOverWindow&) = delete;
    GameOverWindow& operator=(const GameOverWindow&) = delete;

    // Shows the dialog centred over its owner, with the owner disabled, and
    // runs its messages until it closes; the window is gone when this returns.
    void RunModal();

    HWND Handle() const { return Window; }
    // A control by its name in the form's table; nullptr for a label, which has no window.
    HWND Control(std::string_view name) const;
    // The text a control shows (Windows-1252), a label's included.
    std::string Text(std::string_view name) const;

    std::u16string ScoreText() const override;
    std::u16string NameText() const override;
    std::u16string MessageText() const override;
    void ShowPlainMessage(std::string_view text) override;
    void InsertMessageLineBreak() override;
    void OpenPage(const std::string& url) override;
    void Close() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CentreOverOwner();
    bool TakeKey(const MSG& message);
    void Command(int id);
    void MoveFocus(WPARAM wParam, LPARAM lParam);
    void PasteIntoMemo();
    void ReplaceMemoSelection(std::u16string_view text);
    std::size_t MemoRoom() const;

    HWND Owner{nullptr};
    HWND Window{nullptr};
    std::u16string Score{};
    PageOpener Opener{};
    GameOverDialog Dialog;
    std::unique_ptr<FormControls> Controls{};
    HWND FocusBeforeDeactivation{nullptr};
    bool Closed{false};
};

// Creates, shows modally and destroys one game-over dialog over `owner`.
void ShowGameOverDialog(HWND owner, const std::u16string& scoreText, const std::string& siteHost);

}  // namespace brikon::win32

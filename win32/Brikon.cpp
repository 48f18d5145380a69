/*
 * Starts the Win32 program: builds the form, shows it and pumps messages until WM_QUIT, whose
 * wParam becomes the exit code. The form gets a callback that runs the game over dialog modally
 * with the score it is handed.
 */
#include "ui/SiteHost.h"
#include "win32/ErrorBox.h"
#include "win32/GameOverWindow.h"
#include "win32/MainForm.h"

#include <exception>
#include <optional>
#include <string>

#include <commctrl.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    // The themed controls of the manifest's common controls 6.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // Declared outside the try block so that the form outlives it and exists throughout the
    // message loop.
    std::optional<brikon::win32::TForm1> form;
    try {
        const std::string host(brikon::SiteHost);
        // The score label holds digits alone.
        form.emplace(
            [host](HWND owner, const std::string& score) {
                brikon::win32::GameOverWindow dialog(owner, std::u16string(score.begin(), score.end()), host);
                dialog.RunModal();
            },
            host);
        form->Show(showCommand);
    } catch (const std::exception& error) {
        brikon::win32::ShowDefaultErrorBox(nullptr, error.what());
        return 1;
    }
    MSG message{};
    // Zero (WM_QUIT) and -1 (failure) both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

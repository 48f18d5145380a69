#pragma once

#include <string>
#include <string_view>

namespace brikon {

// The controls of the game-over dialog that take keys.
enum class DialogControl { NameEdit, MessageMemo, SubmitButton, CloseButton };

// The keys the dialog acts on; every other key is left to the control.
enum class DialogKey { Enter, Escape, Other };

// What the dialog's behaviour needs of a window: the Qt dialog and the Windows
// one each implement it with their own controls. Texts are UTF-16, as both
// toolkits' controls hold them; the messages are the dialog's own ASCII texts.
class GameOverView {
public:
    virtual ~GameOverView() = default;

    virtual std::u16string ScoreText() const = 0;
    virtual std::u16string NameText() const = 0;
    virtual std::u16string MessageText() const = 0;

    // The platform's plain message box, modal over the dialog, centred on the screen.
    virtual void ShowPlainMessage(std::string_view text) = 0;
    // A line break at the message field's caret, within its limit.
    virtual void InsertMessageLineBreak() = 0;
    // Opens an address in the player's browser; whether it opened is not looked at.
    virtual void OpenPage(const std::string& url) = 0;
    // Ends the modal showing once the running handler returns.
    virtual void Close() = 0;

protected:
    GameOverView() = default;
    GameOverView(const GameOverView&) = default;
    GameOverView& operator=(const GameOverView&) = default;
};

}  // namespace brikon

#include "dialog/GameOverDialog.h"

#include "post/SiteAddress.h"

#include <utility>

namespace brikon {

GameOverDialog::GameOverDialog(GameOverView& view, std::string siteHost, ExchangeLimits limits)
    : View(view), SiteHost(siteHost), Client(std::move(siteHost), limits) {}

// Esc closes from every control. Enter submits from the name field, starts a
// new line in the message field and clicks a focused button, whatever the
// modifiers: the toolkits' own Enter handling differs, so it is done here.
bool GameOverDialog::KeyDown(DialogControl control, DialogKey key) {
    if (key == DialogKey::Escape) {
        View.Close();
        return true;
    }
    if (key != DialogKey::Enter) {
        return false;
    }
    switch (control) {
        case DialogControl::NameEdit:
        case DialogControl::SubmitButton: SubmitTBitBtnClick(); return true;
        case DialogControl::MessageMemo: View.InsertMessageLineBreak(); return true;
        case DialogControl::CloseButton: BitBtn1Click(); return true;
    }
    return false;
}

// Nothing is trimmed: a name of blanks passes, and with both fields empty
// only the name is asked for.
void GameOverDialog::SubmitTBitBtnClick() {
    if (View.NameText().empty()) {
        View.ShowPlainMessage("Please enter your name");
        return;
    }
    if (View.MessageText().empty()) {
        View.ShowPlainMessage("Please enter your message");
        return;
    }
    Submit();
}

void GameOverDialog::BitBtn1Click() {
    View.Close();
}

// A failed post throws out of here before the page opens or the dialog closes.
void GameOverDialog::Submit() {
    Client.Post(View.ScoreText(), View.NameText(), View.MessageText());
    View.OpenPage(BestScoresUrl(SiteHost));
    View.Close();
}

}  // namespace brikon

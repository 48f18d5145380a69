#pragma once

#include "dialog/GameOverView.h"
#include "post/ScoreClient.h"

#include <string>

namespace brikon {

// The game-over dialog's behaviour, the same in every front end: its key
// handling, the checks before a submission, the post and what follows it.
// One lives with each dialog, as does its score client (and so its cookies).
class GameOverDialog {
public:
    GameOverDialog(GameOverView& view, std::string siteHost, ExchangeLimits limits = {});

    // The key-down handlers of the four controls. True when the key was
    // used, so the control must not handle it too.
    bool KeyDown(DialogControl control, DialogKey key);

    // The checks, then the post; a failed post throws SubmissionError, for the
    // front's handler guard to show in the default error box, with the
    // dialog left open and everything typed still in place.
    void SubmitTBitBtnClick();
    void BitBtn1Click();

private:
    void Submit();

    GameOverView& View;
    std::string SiteHost{};
    ScoreClient Client;
};

}  // namespace brikon

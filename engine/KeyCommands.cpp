#include "engine/GameEngine.h"
#include "engine/Keys.h"

namespace brikon {

void GameEngine::FormKeyDown(GameKey key) {
    if (key == GameKey::Enter) {
        SpeedButton2Click();
    }
    // Paused or over: only Enter counts. So Esc pauses but can never resume.
    if (!Window.TimerEnabled()) {
        return;
    }
    if (State.BlinkCount > 0) {
        return;
    }
    if (!State.Playing && key != GameKey::Escape) {
        return;
    }
    switch (key) {
        case GameKey::Escape: PauzaTSpeedButtonClick(); break;
        case GameKey::Left: Move(-1, 0); break;
        case GameKey::Right: Move(1, 0); break;
        case GameKey::Up: Rotate(); break;
        case GameKey::Down: Move(0, 1); break;
        default: break;
    }
}

}  // namespace brikon

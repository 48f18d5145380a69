#include "engine/GameEngine.h"
#include "engine/Keys.h"

namespace brikon {

void GameEngine::FormKeyDown(std::uint16_t key) {
    if (key == VK_RETURN) {
        SpeedButton2Click();
    }
    // Paused or over: only Enter counts. So Esc pauses but can never resume.
    if (!Window.TimerEnabled()) {
        return;
    }
    if (State.BlinkCount > 0) {
        return;
    }
    if (!State.Playing && key != VK_ESCAPE) {
        return;
    }
    switch (key) {
        case VK_ESCAPE: PauzaTSpeedButtonClick(); break;
        case VK_LEFT: Move(-1, 0); break;
        case VK_RIGHT: Move(1, 0); break;
        case VK_UP: Rotate(); break;
        case VK_DOWN: Move(0, 1); break;
        default: break;
    }
}

}  // namespace brikon

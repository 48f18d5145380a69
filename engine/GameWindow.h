#pragma once

#include <cstdint>
#include <string>

namespace brikon {

enum class CounterLabel : std::uint8_t { Score, Level, Lines };

// Everything the engine asks of the window it plays in. The order of these
// calls is part of the game's behaviour (a label is written before the timer
// changes, a redraw comes after a move), so implementations act at once.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    // The game timer. Setting the period it already has keeps its phase; a new
    // period restarts it; period 0 never ticks; enabling a disabled timer ticks
    // one full period later.
    virtual void SetTimerInterval(std::uint16_t milliseconds) = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual bool TimerEnabled() const = 0;

    virtual void SetCounterCaption(CounterLabel label, const std::string& text) = 0;

    virtual void SetPauseCaption(const std::string& caption) = 0;
    virtual void SetPauseEnabled(bool enabled) = 0;

    // The paused state lives in the window's hidden check box.
    virtual bool PauseChecked() const = 0;
    virtual void SetPauseChecked(bool checked) = 0;

    // Full redraws from the game state.
    virtual void Draw() = 0;
    virtual void DrawPreview() = 0;
    virtual void DrawBackground() = 0;

    // Shows the game-over dialog modally and returns once it has been closed.
    virtual void ShowGameOverDialog() = 0;
};

}  // namespace brikon

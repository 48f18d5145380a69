#pragma once

#include "engine/GameEngine.h"
#include "engine/GameWindow.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brikon::test {

// A window that keeps the state the engine hands it (timer, labels, Pause
// button, check mark) and writes every call into Calls, in order, as text such
// as "Interval 20", "Enabled 0", "Score 2080", "Draw". The order is part of
// the game's behaviour, so tests compare these lists whole.
class FakeWindow : public GameWindow {
public:
    std::vector<std::string> Calls{};
    bool Recording{true};

    // The platform timer as the window sets it up before the engine runs:
    // enabled, with its stored interval.
    std::uint16_t Interval{300};
    bool Enabled{true};

    std::string ScoreCaption{};
    std::string LevelCaption{};
    std::string LinesCaption{};

    std::string PauseCaption{"Pause"};
    bool PauseEnabled{false};
    bool Checked{false};

    int PreviewDraws{0};
    int GameOverDialogs{0};
    // Runs while the dialog would be on screen, to look at the state then.
    std::function<void()> OnGameOverDialog{};

    void SetTimerInterval(std::uint16_t milliseconds) override {
        Interval = milliseconds;
        Record("Interval " + std::to_string(milliseconds));
    }
    void SetTimerEnabled(bool enabled) override {
        Enabled = enabled;
        Record(enabled ? "Enabled 1" : "Enabled 0");
    }
    bool TimerEnabled() const override { return Enabled; }

    void SetCounterCaption(CounterLabel label, const std::string& text) override {
        switch (label) {
            case CounterLabel::Score:
                ScoreCaption = text;
                Record("Score " + text);
                break;
            case CounterLabel::Level:
                LevelCaption = text;
                Record("Level " + text);
                break;
            case CounterLabel::Lines:
                LinesCaption = text;
                Record("Lines " + text);
                break;
        }
    }

    void SetPauseCaption(const std::string& caption) override {
        PauseCaption = caption;
        Record("PauseCaption " + caption);
    }
    void SetPauseEnabled(bool enabled) override {
        PauseEnabled = enabled;
        Record(enabled ? "PauseEnabled 1" : "PauseEnabled 0");
    }
    bool PauseChecked() const override { return Checked; }
    void SetPauseChecked(bool checked) override {
        Checked = checked;
        Record(checked ? "Checked 1" : "Checked 0");
    }

    void Draw() override { Record("Draw"); }
    void DrawPreview() override {
        ++PreviewDraws;
        Record("DrawPreview");
    }
    void DrawBackground() override { Record("DrawBackground"); }

    void ShowGameOverDialog() override {
        ++GameOverDialogs;
        Record("GameOverDialog");
        if (OnGameOverDialog) {
            OnGameOverDialog();
        }
    }

    // The calls made since the last look, which starts a new list.
    std::vector<std::string> TakeCalls() { return std::exchange(Calls, {}); }

private:
    void Record(std::string call) {
        if (Recording) {
            Calls.push_back(std::move(call));
        }
    }
};

// A clock that always gives the same count, so every reseed starts the same sequence.
inline SeedClock FixedSeed(std::uint32_t seed) {
    return [seed] { return seed; };
}

// A clock that gives the listed counts one per reseed, then repeats the last.
inline SeedClock SeedSequence(std::vector<std::uint32_t> seeds) {
    return [seeds = std::move(seeds), next = std::size_t{0}]() mutable {
        const std::uint32_t seed = seeds[next];
        if (next + 1 < seeds.size()) {
            ++next;
        }
        return seed;
    };
}

}  // namespace brikon::test

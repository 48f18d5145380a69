#include "engine/GameEngine.h"

#include <algorithm>
#include <array>
#include <string>

namespace brikon {

namespace {

inline constexpr unsigned FirstLevel = 1;

// Fall interval in milliseconds for levels 1 to 10; every level above 10 keeps level 10's pace.
constexpr std::array<std::uint16_t, 10> SpeedTable{500, 450, 370, 310, 290, 250, 210, 170, 130, 100};

// Points for the rows removed at once; more than four (only possible with
// random starting rows) earn the four-row points.
constexpr std::array<std::uint16_t, 5> ScoreTable{0, 10, 40, 70, 100};

inline constexpr std::uint16_t StartBonusPerLevel = 500;

}  // namespace

void GameEngine::ResetCounters() {
    State.Score = static_cast<std::uint16_t>((State.Difficulty + State.StartLevel - 1) * StartBonusPerLevel);
    State.Lines = 0;
}

void GameEngine::CreditLines(std::uint8_t n) {
    const std::size_t scoreIndex = std::min<std::size_t>(n, ScoreTable.size() - 1);
    State.Score = static_cast<std::uint16_t>(State.Score + ScoreTable[scoreIndex]);
    State.Lines = static_cast<std::uint16_t>(State.Lines + n);
    ShowCounters();
    LevelSpeed();
}

void GameEngine::ShowCounters() {
    Window.SetCounterCaption(CounterLabel::Score, std::to_string(State.Score));
    Window.SetCounterCaption(CounterLabel::Level, std::to_string(CurrentLevel(State)));
    Window.SetCounterCaption(CounterLabel::Lines, std::to_string(State.Lines));
}

void GameEngine::LevelSpeed() {
    const unsigned level = std::clamp<unsigned>(CurrentLevel(State), FirstLevel, SpeedTable.size());
    Window.SetTimerInterval(SpeedTable[level - FirstLevel]);
}

}  // namespace brikon

#include "engine/GameEngine.h"
#include "engine/Shapes.h"

#include <algorithm>

namespace brikon {

namespace {

inline constexpr std::uint8_t SpawnColumn = 4;
inline constexpr std::uint32_t StartingRowValues = 8;  // 0 leaves the cell empty, 1..7 a block
inline constexpr int StartingRowDrawsPerLevel = 7;

}  // namespace

void GameEngine::TTimer1Timer() {
    if (State.BlinkCount > 0) {
        FlashStep();
        return;
    }
    if (Move(0, 1)) {
        return;
    }
    LockPiece();
    SupprimeLigne();
}

bool GameEngine::TicksUnseen() const {
    return State.BlinkCount == 0 &&
           std::all_of(State.PieceCells.begin(), State.PieceCells.end(), [](std::uint8_t cell) { return cell == 0; });
}

// Each unseen tick moves the empty box down a row, wrapping at 256 as the
// fall step does, and redraws a picture that does not change: a timer that
// slept for days hands them over without keeping the player waiting.
void GameEngine::UnseenTicks(std::uint32_t count) {
    if (!TicksUnseen()) {
        for (; count > 0; --count) {
            TTimer1Timer();
        }
        return;
    }
    if (count > 0) {
        State.PieceY = static_cast<std::uint8_t>(State.PieceY + count);
        Window.Draw();
    }
}

void GameEngine::Createpiece() {
    // A piece that locked without ever leaving the entry row ends the game.
    if (State.PieceY == EntryRow) {
        Window.SetTimerEnabled(false);
        Window.ShowGameOverDialog();
        State.Playing = false;
        return;
    }
    State.PieceType = State.NextType;
    ReseedRandom();
    State.NextType = static_cast<std::uint8_t>(RandomBelow(PieceTypes));
    State.NextCells = DecodeShape(ShapeTable[State.NextType][0]);
    Window.DrawPreview();
    State.PieceRotation = 0;
    State.PieceX = SpawnColumn;
    State.PieceY = EntryRow;
    State.PieceCells = DecodeShape(ShapeTable[State.PieceType][0]);
    Window.Draw();
}

void GameEngine::SpeedButton2Click() {
    State.Playing = true;
    ResetCounters();
    ShowCounters();
    LevelSpeed();
    Window.SetTimerEnabled(true);
    ClearWellForNewGame();
    PlaceStartingRows();
    ReseedRandom();
    State.NextType = static_cast<std::uint8_t>(RandomBelow(PieceTypes));
    State.PieceY = 1;  // anything but the entry row, so Createpiece spawns
    Createpiece();
    Window.SetPauseCaption("Pause");
    Window.SetPauseEnabled(true);
    Window.SetPauseChecked(false);
}

void GameEngine::PauzaTSpeedButtonClick() {
    if (!State.Playing) {
        return;
    }
    const bool paused = !Window.PauseChecked();
    Window.SetPauseChecked(paused);
    Window.SetTimerEnabled(!paused);
    Window.SetPauseCaption(Window.TimerEnabled() ? "Pause" : "Resume");
}

// Besides the playfield, a new game empties the entry row, where the last
// game's final piece would otherwise block the next one unseen, and drops a
// flash still under way, whose rows belong to the old game's well.
void GameEngine::ClearWellForNewGame() {
    for (int column = LeftWallColumn; column <= RightWallColumn; ++column) {
        State.Grid[column][EntryRow] = EmptyCell;
    }
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
            State.Grid[column][row] = EmptyCell;
        }
    }
    State.BlinkCount = 0;
    State.ClearedCount = 0;
    State.ClearedRows = {};
    State.SavedRows = {};
}

void GameEngine::PlaceStartingRows() {
    const int draws = State.Difficulty * StartingRowDrawsPerLevel;
    for (int draw = 0; draw < draws; ++draw) {
        ReseedRandom();
        const auto rowOffset = static_cast<int>(RandomBelow(State.Difficulty));
        const auto columnOffset = static_cast<int>(RandomBelow(PlayColumns));
        const auto value = static_cast<std::uint8_t>(RandomBelow(StartingRowValues));
        State.Grid[FirstPlayColumn + columnOffset][LastPlayRow - rowOffset] = value;
    }
}

}  // namespace brikon

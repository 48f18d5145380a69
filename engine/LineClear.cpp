#include "engine/GameEngine.h"

#include <array>

namespace brikon {

namespace {

inline constexpr std::uint8_t FlashTicks = 6;
inline constexpr std::uint16_t FlashStartInterval = 20;

// Indexed by the parity of BlinkCount at the start of a flash tick: an even
// count blanks the rows for a short moment, an odd one shows them longer.
constexpr std::array<std::uint16_t, 2> FlashIntervals{10, 120};

bool RowFull(const WellGrid& grid, int row) {
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        if (grid[column][row] == EmptyCell) {
            return false;
        }
    }
    return true;
}

PlayRow CopyRow(const WellGrid& grid, int row) {
    PlayRow cells{};
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        cells[column - FirstPlayColumn] = grid[column][row];
    }
    return cells;
}

void WriteRow(WellGrid& grid, int row, const PlayRow& cells) {
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column) {
        grid[column][row] = cells[column - FirstPlayColumn];
    }
}

}  // namespace

void GameEngine::SupprimeLigne() {
    State.ClearedCount = 0;
    State.ClearedRows = {};
    for (int row = FirstPlayRow; row <= LastPlayRow; ++row) {
        if (RowFull(State.Grid, row)) {
            State.ClearedRows[State.ClearedCount] = static_cast<std::uint8_t>(row);
            ++State.ClearedCount;
        }
    }
    if (State.ClearedCount == 0) {
        Createpiece();
        return;
    }
    State.BlinkCount = FlashTicks;
    Window.SetTimerInterval(FlashStartInterval);
    for (int k = 0; k < State.ClearedCount; ++k) {
        State.SavedRows[k] = CopyRow(State.Grid, State.ClearedRows[k]);
    }
}

void GameEngine::FlashStep() {
    const std::uint8_t blink = State.BlinkCount;
    const bool restore = (blink & 1u) != 0;
    Window.SetTimerInterval(FlashIntervals[blink & 1u]);
    for (int k = 0; k < State.ClearedCount; ++k) {
        WriteRow(State.Grid, State.ClearedRows[k], restore ? State.SavedRows[k] : PlayRow{});
    }
    State.BlinkCount = static_cast<std::uint8_t>(blink - 1);
    if (State.BlinkCount == 0) {
        Window.DrawBackground();
        CollapseRows();
        CreditLines(State.ClearedCount);
        Createpiece();
    }
    Window.Draw();
}

// Top to bottom, so the rows still to be removed keep their numbers: each
// removal moves only the rows above it. The row that opens at the top is empty.
void GameEngine::CollapseRows() {
    for (int k = 0; k < State.ClearedCount; ++k) {
        for (int row = State.ClearedRows[k]; row > FirstPlayRow; --row) {
            WriteRow(State.Grid, row, CopyRow(State.Grid, row - 1));
        }
        WriteRow(State.Grid, FirstPlayRow, PlayRow{});
    }
}

}  // namespace brikon

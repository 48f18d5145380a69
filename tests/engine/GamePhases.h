#pragma once

#include "tests/engine/EngineFixture.h"

namespace brikon::test {

// The states of a game as the player meets them, each reached the way play reaches it.
enum class Phase { NotStarted, Falling, Paused, Flashing, PausedInFlash, Ended };

class PhaseTest : public EngineTest {
protected:
    // Falling: one row below the entry row. Flashing: a square has just
    // completed row 16. Ended: the first piece locked in the entry row.
    void Reach(Phase phase) {
        if (phase == Phase::NotStarted) {
            return;
        }
        NewGame();
        switch (phase) {
            case Phase::Falling:
            case Phase::Paused: Engine.TTimer1Timer(); break;
            case Phase::Flashing:
            case Phase::PausedInFlash:
                FillRow(17, 4);
                FillRow(16, 5);
                S().PieceY = 15;
                Engine.TTimer1Timer();
                break;
            case Phase::Ended:
                S().Grid[4][2] = 2;
                Engine.TTimer1Timer();
                break;
            case Phase::NotStarted: break;
        }
        ASSERT_EQ(S().BlinkCount, phase == Phase::Flashing || phase == Phase::PausedInFlash ? 6 : 0);
        ASSERT_EQ(S().Playing, phase != Phase::Ended);
        if (phase == Phase::Paused || phase == Phase::PausedInFlash) {
            Engine.PauzaTSpeedButtonClick();
        }
        Window.TakeCalls();
    }
};

}  // namespace brikon::test

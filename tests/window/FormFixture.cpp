/*
 * Finds a seed that pins the piece type, and fires ticks by hand until the next piece appears or
 * play stops.
 */
#include "tests/window/FormFixture.h"

#include "engine/Random.h"
#include "engine/Shapes.h"

namespace brikon::test {

std::uint32_t SeedForEveryPiece(std::uint8_t type) {
    for (std::uint32_t seed = 0;; ++seed) {
        RandomGenerator random{seed};
        if (random.RandomBelow(PieceTypes) == type) {
            return seed;
        }
    }
}

bool FormTest::TickUntilNextPiece() {
    constexpr int mostTicksOfOnePiece = 40;
    // Fires before looking, so a piece still in the entry row is not its own successor.
    for (int tick = 0; tick < mostTicksOfOnePiece; ++tick) {
        if (!Scheduler->Fire() || !S().Playing) {
            return true;
        }
        if (S().BlinkCount == 0 && S().PieceY == EntryRow) {
            return true;
        }
    }
    return false;
}

}  // namespace brikon::test

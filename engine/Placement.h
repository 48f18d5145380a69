#pragma once

#include "engine/GameState.h"

namespace brikon {

// Whether the cells of a piece's box, placed with its top-left corner at (boxX, boxY), cover only
// empty cells of the well. A cell outside the well counts as occupied, so a rotation that would
// reach past the right wall or below the floor is simply blocked.
bool PlacementFree(const WellGrid& grid, int boxX, int boxY, const PieceFlags& cells);

}  // namespace brikon

#pragma once

#include <cstdint>

namespace brikon {

// The keys the game reacts to, with the numbers of the Windows virtual-key codes. The window
// translates its toolkit's keys into these before the engine sees them; any other key arrives
// as a number that names none of them.
enum class GameKey : std::uint16_t {
    None = 0,
    Enter = 13,
    Escape = 27,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
};

}  // namespace brikon

#pragma once

#include <cstdint>

namespace brikon {

// The window translates its toolkit's keys into these codes before the engine sees them.
enum VirtualKey : std::uint16_t {
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
};

}  // namespace brikon

#pragma once

#include <cstdint>
#include <functional>

namespace brikon {

// Where ReseedRandom takes its seed from; tests put a fixed value here.
using SeedClock = std::function<std::uint32_t()>;

// The low 32 bits of the system's high-resolution monotonic clock: the
// performance counter on Windows (the milliseconds since start where it
// fails), the steady clock's ticks elsewhere. A new game reseeds several times
// within microseconds, so a coarse clock would repeat its draws.
std::uint32_t MonotonicClockSeed();

}  // namespace brikon

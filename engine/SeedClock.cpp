/*
 * Supplies seeds for the random generator from the platform's monotonic clock.
 */
#include "engine/SeedClock.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <chrono>
#endif

namespace brikon {

#if defined(_WIN32)
std::uint32_t MonotonicClockSeed() {
    LARGE_INTEGER count{};
    if (QueryPerformanceCounter(&count) != 0) {
        // The cast keeps the low 32 bits, the ones that differ between calls close together.
        return static_cast<std::uint32_t>(count.QuadPart);
    }
    return GetTickCount();
}
#else
std::uint32_t MonotonicClockSeed() {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
#endif

}  // namespace brikon

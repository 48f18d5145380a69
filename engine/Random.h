#pragma once

#include <cstdint>

namespace brikon {

// A 32-bit linear congruential generator; the engine reseeds it from a clock
// before every batch of draws.
class RandomGenerator {
public:
    std::uint32_t Seed{0};

    // An integer in 0..n-1, n >= 1.
    constexpr std::uint32_t RandomBelow(std::uint32_t n) {
        Seed = Seed * Multiplier + 1u;
        return static_cast<std::uint32_t>((std::uint64_t{Seed} * n) >> 32);
    }

private:
    static constexpr std::uint32_t Multiplier = 134775813u;
};

}  // namespace brikon

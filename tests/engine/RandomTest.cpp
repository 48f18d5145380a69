#include "engine/Random.h"
#include "engine/SeedClock.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/CaseName.h"

#include <chrono>
#include <ostream>
#include <thread>

namespace brikon::test {
namespace {

// Draws worked out by hand from the generator's definition; the seed after
// them shows that the state wraps at 32 bits.
struct DrawsCase {
    const char* Description{};
    std::uint32_t Seed{};
    std::vector<std::uint32_t> Bounds{};
    std::vector<std::uint32_t> Results{};
    std::uint32_t SeedAfter{};
};

void PrintTo(const DrawsCase& c, std::ostream* os) {
    *os << c.Description;
}

class RandomDraws : public ::testing::TestWithParam<DrawsCase> {};

TEST_P(RandomDraws, GiveTheWrittenOutValues) {
    const DrawsCase& c = GetParam();
    RandomGenerator random;
    random.Seed = c.Seed;
    std::vector<std::uint32_t> results;
    for (const std::uint32_t n : c.Bounds) {
        results.push_back(random.RandomBelow(n));
    }
    EXPECT_EQ(results, c.Results);
    EXPECT_EQ(random.Seed, c.SeedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, RandomDraws,
    ::testing::Values(DrawsCase{"from seed zero", 0u, {7, 10, 8, 7}, {0, 0, 6, 1}, 870078620u},
                      DrawsCase{"one draw from seed zero", 0u, {7}, {0}, 1u},
                      DrawsCase{"two draws from seed zero", 0u, {7, 7}, {0, 0}, 134775814u},
                      DrawsCase{"from halfway", 0x80000000u, {7, 10, 8, 7, 100}, {3, 5, 2, 4, 77}, 3319671565u},
                      DrawsCase{"the seed wraps past the top", 0xFFFFFFFFu, {1000}, {968}, 4160191484u},
                      DrawsCase{
                          "the product needs sixty-four bits", 0xFFFFFFFFu, {0xFFFFFFFFu}, {4160191483u}, 4160191484u}),
    CaseName{});

TEST(Random, BelowOneIsAlwaysZero) {
    RandomGenerator random;
    for (std::uint32_t seed : {0u, 1u, 12345u, 0x80000000u, 0xFFFFFFFFu}) {
        random.Seed = seed;
        for (int draw = 0; draw < 50; ++draw) {
            ASSERT_EQ(random.RandomBelow(1), 0u);
        }
    }
}

TEST(Random, EngineReseedsFromItsClock) {
    FakeWindow window;
    GameEngine engine(window, FixedSeed(0));
    engine.ReseedRandom();
    EXPECT_EQ(engine.RandomBelow(7), 0u);
    EXPECT_EQ(engine.RandomBelow(10), 0u);
    EXPECT_EQ(engine.RandomBelow(8), 6u);
    engine.ReseedRandom();
    EXPECT_EQ(engine.RandomBelow(7), 0u);
}

TEST(Random, SeedsOfTheTestsGiveTheirTypes) {
    for (int type = 0; type < PieceTypes; ++type) {
        RandomGenerator random;
        random.Seed = SeedOfType[type];
        EXPECT_EQ(random.RandomBelow(PieceTypes), static_cast<std::uint32_t>(type));
    }
}

// Several reseeds fall within the same microseconds of a new game: the seed
// must come from a clock fine enough to tell them apart. A millisecond tick
// count, or a clock that stands still, moves by less than a microsecond's
// worth of ticks in a millisecond.
TEST(SeedClock, TheSystemSeedMovesOnFinerThanAMicrosecond) {
    constexpr std::uint32_t AtLeastMicroseconds = 1000;
    const std::uint32_t before = MonotonicClockSeed();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Unsigned: a wrap of the low 32 bits in between still counts the ticks.
    EXPECT_GE(static_cast<std::uint32_t>(MonotonicClockSeed() - before), AtLeastMicroseconds);
}

}  // namespace
}  // namespace brikon::test

#include "tests/engine/EngineFixture.h"
#include "engine/Random.h"

namespace brikon::test {
namespace {

TEST(Random, SequenceFromSeedZero) {
    RandomGenerator random;
    random.Seed = 0;
    EXPECT_EQ(random.RandomBelow(7), 0u);
    EXPECT_EQ(random.RandomBelow(10), 0u);
    EXPECT_EQ(random.RandomBelow(8), 6u);
    EXPECT_EQ(random.RandomBelow(7), 1u);
}

TEST(Random, SeedAdvancesByTheLinearCongruence) {
    RandomGenerator random;
    random.Seed = 0;
    random.RandomBelow(7);
    EXPECT_EQ(random.Seed, 1u);
    random.RandomBelow(7);
    EXPECT_EQ(random.Seed, 134775814u);
    random.Seed = 0xFFFFFFFFu;
    random.RandomBelow(7);
    EXPECT_EQ(random.Seed, static_cast<std::uint32_t>(0xFFFFFFFFull * 134775813ull + 1));
}

TEST(Random, ResultIsTheHighPartOfSeedTimesN) {
    RandomGenerator random;
    random.Seed = 0xFFFFFFFFu;  // next seed 2^32 - 134775812, product taken in 64 bits
    EXPECT_EQ(random.RandomBelow(1000), static_cast<std::uint32_t>((4160191484ull * 1000ull) >> 32));
}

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

}  // namespace
}  // namespace brikon::test

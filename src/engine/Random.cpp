// The engine's random range (see the header): xorshift64* seeded through
// splitmix64, with an unbiased bounded draw, so one seed gives the same
// draws with every compiler and standard library.
#include "engine/Random.h"

#include <chrono>

namespace engine {

namespace {

std::uint64_t splitmix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

struct Generator {
    std::uint64_t state = 0;
    bool seeded = false;

    void seed(std::uint64_t seed) {
        state = splitmix64(seed);
        if (state == 0) state = 0x9E3779B97F4A7C15ULL;  // xorshift must not start at 0
        seeded = true;
    }
    std::uint64_t next() {
        if (!seeded) seed(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1DULL;
    }
};

Generator& generator() {
    static Generator g;
    return g;
}

}  // namespace

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    // Draws above the last whole multiple of span are redrawn, so every
    // value is equally likely.
    const std::uint64_t limit = ~std::uint64_t(0) - (~std::uint64_t(0) % span);
    std::uint64_t draw = generator().next();
    while (draw >= limit) draw = generator().next();
    return int(std::int64_t(minInclusive) + std::int64_t(draw % span));
}

void Random::setSeed(std::uint64_t seed) { generator().seed(seed); }

}  // namespace engine

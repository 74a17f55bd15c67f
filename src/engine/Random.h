// The engine's random range, for game code whose draws need not follow a
// level's seed (music, decorations that spin): one process-wide generator,
// seeded from the clock on first use, or from setSeed in tests. Main thread
// only. Must not be used where a seed has to reproduce a result: the
// tower's generator has its own source, and drawing here never touches it.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // A whole number with minInclusive <= n < maxExclusive, uniformly;
    // minInclusive itself when the range is empty (max <= min).
    static int range(int minInclusive, int maxExclusive);
    // Restarts the generator from `seed` (the same seed, the same draws).
    static void setSeed(std::uint64_t seed);
};

}  // namespace engine

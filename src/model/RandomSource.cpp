// PCG32 (O'Neill's XSH-RR variant), Lemire's unbiased bounded draw, the tape
// source and the install scope. Must not use the standard distributions,
// whose results differ between standard libraries.
#include "model/RandomSource.h"

#include <chrono>

#include "model/Tower.h"

namespace game {
namespace {

constexpr std::uint64_t PcgMultiplier = 6364136223846793005ULL;

// Widening to 64 bits before subtracting keeps the full int32 span from overflowing; it gives
// 2^32. Callers ensure max is not below min.
std::uint64_t rangeSize(std::int32_t min, std::int32_t max) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min)) + 1;
}

std::int32_t offsetFrom(std::int32_t min, std::uint64_t offset) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

}  // namespace

// The increment must be odd for the generator to reach its full period. The seed is added between
// two steps so that it is mixed into the state before the first draw.
Pcg32Random::Pcg32Random(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    nextUint32();
    state_ += seed;
    nextUint32();
}

std::uint32_t Pcg32Random::nextUint32() {
    const std::uint64_t old = state_;
    state_ = old * PcgMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // Masking with 31 keeps the left shift defined when rotation is 0, where a shift by 32 would
    // not be.
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

std::int32_t Pcg32Random::nextInclusive(std::int32_t min, std::int32_t max) {
    // Returns without advancing the engine, unlike TapeRandom, which counts such a draw.
    if (max <= min) return min;
    const std::uint64_t size = rangeSize(min, max);
    // At 2^32 every raw value is a valid offset, and the narrowing below would turn the range into
    // 0.
    if (size > 0xFFFFFFFFULL) return offsetFrom(min, nextUint32());
    // Lemire: multiply into 64 bits and reject the few low parts that would
    // make some results more likely than others.
    const auto range = static_cast<std::uint32_t>(size);
    std::uint64_t product = static_cast<std::uint64_t>(nextUint32()) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        // This is 2^32 mod range, computed only when low could fall under it. For range 6 it is 4,
        // so low parts 0 to 3 are drawn again.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(nextUint32()) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return offsetFrom(min, product >> 32u);
}

TapeRandom::TapeRandom(std::vector<std::uint64_t> tape) : tape_(std::move(tape)) {}

std::int32_t TapeRandom::nextInclusive(std::int32_t min, std::int32_t max) {
    if (tape_.empty() || max <= min) {
        // The tape position still moves: with tape {7, 9}, a draw from 3 to 3 skips the 7, and the
        // next from 1 to 6 gives 1 + 9 % 6 = 4.
        ++draws_;
        return min;
    }
    const std::uint64_t value = tape_[draws_ % tape_.size()];
    ++draws_;
    return offsetFrom(min, value % rangeSize(min, max));
}

std::unique_ptr<RandomSource> makeClockSeededRandom() {
    const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::make_unique<Pcg32Random>(wall ^ (steady * PcgMultiplier));
}

RandomSourceScope::RandomSourceScope(std::unique_ptr<RandomSource> source)
    : previous_(Tower::installRandomSource(std::move(source))) {}

// Drops this scope's source, so nested scopes must end in reverse order.
RandomSourceScope::~RandomSourceScope() { Tower::installRandomSource(std::move(previous_)); }

}  // namespace game

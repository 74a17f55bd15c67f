// The pseudo-random sources behind Tower::GetRandomInt: a PCG32 engine with an
// unbiased bounded draw (one seed gives one tower with every compiler, which
// the standard distributions do not promise), and a tape of fixed numbers for
// tests and tools. Sources are not thread-safe themselves: the tower's lock
// guards the one process-wide source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number with min <= result <= max; min itself when max < min.
    virtual std::int32_t nextInclusive(std::int32_t min, std::int32_t max) = 0;
};

class Pcg32Random final : public RandomSource {
public:
    static constexpr std::uint64_t DefaultStream = 1442695040888963407ULL;
    explicit Pcg32Random(std::uint64_t seed, std::uint64_t stream = DefaultStream);
    std::uint32_t nextUint32();
    std::int32_t nextInclusive(std::int32_t min, std::int32_t max) override;

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// The i-th draw answers min + (tape[i] mod (max - min + 1)), cycling through
// the tape; an empty tape always answers min.
class TapeRandom final : public RandomSource {
public:
    explicit TapeRandom(std::vector<std::uint64_t> tape);
    std::int32_t nextInclusive(std::int32_t min, std::int32_t max) override;
    std::size_t drawsTaken() const { return draws_; }

private:
    std::vector<std::uint64_t> tape_;
    std::size_t draws_ = 0;
};

std::unique_ptr<RandomSource> makeClockSeededRandom();

// Installs a source as the process-wide one for its lifetime and puts the
// previous source back afterwards (tests, tools).
class RandomSourceScope {
public:
    explicit RandomSourceScope(std::unique_ptr<RandomSource> source);
    ~RandomSourceScope();
    RandomSourceScope(const RandomSourceScope&) = delete;
    RandomSourceScope& operator=(const RandomSourceScope&) = delete;

private:
    std::unique_ptr<RandomSource> previous_;
};

}  // namespace game

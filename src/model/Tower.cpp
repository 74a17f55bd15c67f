// The tower's construction and shared helpers: the locked process-wide random
// source, the shuffle, and the cell-to-world and height-to-floor conversions.
#include "model/Tower.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>

namespace game {
namespace {

// The only lock of the game: draws from several threads never interleave
// inside the generator.
std::mutex& randomLock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<RandomSource>& getrandom() {
    static std::unique_ptr<RandomSource> source;
    return source;
}

}  // namespace

Tower::Tower(std::int32_t x, std::int32_t y, std::int32_t z, bool outerWalls, bool moreTurns,
             std::int32_t visibleFromDirectionsNum)
    : OuterWalls(outerWalls),
      X(x),
      Z(z),
      Y(y),
      MoreTurns(moreTurns),
      visibleFromDirections(visibleFromDirectionsNum),
      TowerMatrix(y, x, z),
      falseShortMinLength(x) {}

std::int32_t Tower::GetRandomInt(std::int32_t min, std::int32_t max) {
    std::lock_guard<std::mutex> guard(randomLock());
    auto& source = getrandom();
    if (!source) source = makeClockSeededRandom();
    return source->nextInclusive(min, max);
}

std::vector<Step>& Tower::ShuffleArray(std::vector<Step>& list) {
    shuffleAsArray(list);
    return list;
}

std::unique_ptr<RandomSource> Tower::installRandomSource(std::unique_ptr<RandomSource> source) {
    std::lock_guard<std::mutex> guard(randomLock());
    return std::exchange(getrandom(), std::move(source));
}

GameVector Tower::toGameVector(const Coordinates& c) const {
    return GameVector{static_cast<float>(c.X) - static_cast<float>(X - 1) * 0.5f, static_cast<float>(c.Y),
                      static_cast<float>(c.Z) - static_cast<float>(Z - 1) * 0.5f};
}

std::int32_t Tower::toNearestY(float h) {
    if (!(h > 0.0f)) return 0;
    // Beyond any tower's height; keeps the conversion below defined.
    if (h >= 2147483520.0f) return INT32_MAX;
    const float whole = std::floor(h);
    const auto floor = static_cast<std::int32_t>(whole);
    return (h - whole > 0.5f) ? floor + 1 : floor;
}

}  // namespace game

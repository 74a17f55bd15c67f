// Stairs: where the road climbs one floor through a two-cell vertical run,
// entered from one side below and left to a side above, the lower cell gets
// a stair piece, the upper cell hides its floor piece, and both forbid
// shortcut ends. The twelve shapes are tried in a fixed order.
#include <array>

#include "generator/TowerGenerator.h"

namespace game {
namespace {

// Offsets (dx, dz) of the horizontal neighbours used by the shapes.
struct Offset {
    std::int32_t dx;
    std::int32_t dz;
};
constexpr Offset E{1, 0};
constexpr Offset W{-1, 0};
constexpr Offset N{0, 1};
constexpr Offset S{0, -1};

enum class Axis { None, X, Z };

struct StairShape {
    const char* type;
    float rotation;
    Offset lowerNeed;  // walked on floor y
    Offset upperNeed;  // walked on floor y + 1
    Axis bothInside;   // straight stairs need both sides of their axis inside the grid
    std::array<Offset, 2> clear;  // not walked on both floors
};

constexpr std::array<StairShape, 12> Shapes{{
    {"SIMPLE", 180.0f, E, W, Axis::X, {N, S}},
    {"SIMPLE", 0.0f, W, E, Axis::X, {N, S}},
    {"SIMPLE", 90.0f, N, S, Axis::Z, {E, W}},
    {"SIMPLE", -90.0f, S, N, Axis::Z, {E, W}},
    {"RewerseStairsAngular", 180.0f, E, S, Axis::None, {W, N}},
    {"StairsAngular", 180.0f, E, N, Axis::None, {W, S}},
    {"StairsAngular", 0.0f, W, S, Axis::None, {E, N}},
    {"RewerseStairsAngular", 0.0f, W, N, Axis::None, {E, S}},
    {"StairsAngular", -90.0f, S, E, Axis::None, {W, N}},
    {"RewerseStairsAngular", 90.0f, N, E, Axis::None, {W, S}},
    {"RewerseStairsAngular", -90.0f, S, W, Axis::None, {E, N}},
    {"StairsAngular", 90.0f, N, W, Axis::None, {E, S}},
}};

class StairProbe {
public:
    StairProbe(const Tower& t, std::int32_t y, std::int32_t x, std::int32_t z) : t_(t), y_(y), x_(x), z_(z) {}

    bool walked(std::int32_t dy, Offset o) const {
        const std::int32_t y = y_ + dy, x = x_ + o.dx, z = z_ + o.dz;
        return t_.TowerMatrix.contains(y, x, z) && t_.TowerMatrix(y, x, z).isTransit;
    }
    bool walkedInColumn(std::int32_t dy) const { return walked(dy, Offset{0, 0}); }

    bool axisInside(Axis axis) const {
        if (axis == Axis::X) return x_ - 1 >= 0 && x_ + 1 < t_.X;
        if (axis == Axis::Z) return z_ - 1 >= 0 && z_ + 1 < t_.Z;
        return true;
    }

    bool fits(const StairShape& shape) const {
        if (!walked(0, shape.lowerNeed) || !walked(1, shape.upperNeed) || !axisInside(shape.bothInside)) return false;
        for (const Offset& o : shape.clear) {
            if (walked(0, o) || walked(1, o)) return false;
        }
        return true;
    }

private:
    const Tower& t_;
    std::int32_t y_, x_, z_;
};

const char* pieceNameOf(const std::string& type) { return type == "SIMPLE" ? "Stairs" : type.c_str(); }

}  // namespace

ObjectExist TowerGenerator::isThatStairs(std::int32_t y, std::int32_t x, std::int32_t z) const {
    const Tower& t = tower_;
    const ObjectExist none(false, 0.0f, 0.0f, 0.0f, "");
    if (!t.TowerMatrix.contains(y, x, z) || t.TowerMatrix(y, x, z).Road != 1) return none;
    if (y + 1 >= t.Y || t.TowerMatrix(y + 1, x, z).Road != 1) return none;
    const StairProbe probe(t, y, x, z);
    if (probe.walkedInColumn(-1) || probe.walkedInColumn(2)) return none;
    for (const StairShape& shape : Shapes) {
        if (probe.fits(shape)) return ObjectExist(true, 0.0f, shape.rotation, 0.0f, shape.type);
    }
    return none;
}

void TowerGenerator::starisDrawer() {
    Tower& t = tower_;
    for (std::int32_t y = 0; y < t.Y; ++y) {
        for (std::int32_t x = 0; x < t.X; ++x) {
            for (std::int32_t z = 0; z < t.Z; ++z) {
                Field& cell = t.TowerMatrix(y, x, z);
                if (cell.Road != 1) continue;
                const ObjectExist stairs = isThatStairs(y, x, z);
                if (!stairs.exist) continue;
                Field& above = t.TowerMatrix(y + 1, x, z);
                above.draw = false;
                cell.ObjectsToDraw.emplace_back(pieceNameOf(stairs.type), stairs.Rotate.x, stairs.Rotate.y,
                                                stairs.Rotate.z, std::nullopt);
                cell.SpecialFunction.isStairs = true;
                above.Forbiddenzone = true;
                cell.Forbiddenzone = true;
            }
        }
    }
}

}  // namespace game

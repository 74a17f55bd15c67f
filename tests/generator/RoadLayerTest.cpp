// The packed road layer against the grid it copies: its sight-line scan must
// list exactly what IsCover lists (same cells, same order) and its block
// census must count exactly the cells around, for every cell of towers whose
// floors fit one word (7 x 7, 8 x 8) and of towers scanned cell by cell
// (9 x 9, 3 x 30), including after the owner has marked changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TowerFixture.h"
#include "generator/GenerationLoop.h"
#include "generator/RoadLayer.h"

namespace game {
namespace {

// A tower with Road 0, 1 or 2 and dead-end and end flags spread by a fixed
// sequence, so a taken cell need not be road and flags sit anywhere.
std::unique_ptr<Tower> scatteredTower(int floors, int width, int depth, std::uint32_t seed) {
    auto t = fixture::makeTower(floors, width, depth);
    std::uint32_t s = seed;
    const auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 24) % 10;
    };
    for (int y = 0; y < floors; ++y)
        for (int x = 0; x < width; ++x)
            for (int z = 0; z < depth; ++z) {
                Field& f = t->TowerMatrix(y, x, z);
                const std::uint32_t r = next();
                f.Road = r < 3 ? 1 : (r == 3 ? 2 : 0);
                f.SpecialFunction.TOP = next() == 0;
                f.SpecialFunction.END = next() == 0;
            }
    return t;
}

BlockCensus countAround(const Tower& t, const Coordinates& c) {
    BlockCensus n;
    for (int y = c.Y - 1; y <= c.Y + 1; ++y)
        for (int x = c.X - 1; x <= c.X + 1; ++x)
            for (int z = c.Z - 1; z <= c.Z + 1; ++z) {
                const Coordinates at(y, x, z);
                if (!t.contains(at) || at == c || t.at(at).Road == 0) continue;
                const Function& f = t.at(at).SpecialFunction;
                const bool face = std::abs(y - c.Y) + std::abs(x - c.X) + std::abs(z - c.Z) == 1;
                if (f.TOP || f.END) {
                    ++n.flagged;
                } else {
                    ++(face ? n.plainFaces : n.plainOthers);
                }
                n.deadEnds += f.TOP ? 1 : 0;
                n.ends += f.END ? 1 : 0;
            }
    return n;
}

void expectLayerMatchesGrid(Tower& t, const RoadLayer& layer, const std::string& name) {
    const TowerGenerator g(t);
    std::vector<Coordinates> sight;
    for (int y = 0; y < t.Y; ++y)
        for (int x = 0; x < t.X; ++x)
            for (int z = 0; z < t.Z; ++z) {
                const Coordinates c(y, x, z);
                for (const bool covered : {false, true}) {
                    layer.roadInSight(c, covered, sight);
                    ASSERT_EQ(sight, g.IsCover(x, y, z, covered ? "COVERED" : "COVER", false))
                        << name << " at " << y << " " << x << " " << z << (covered ? " covered" : " cover");
                }
                const BlockCensus want = countAround(t, c), got = layer.censusAround(c);
                ASSERT_EQ(got.plainFaces, want.plainFaces) << name << " at " << y << " " << x << " " << z;
                ASSERT_EQ(got.plainOthers, want.plainOthers) << name << " at " << y << " " << x << " " << z;
                ASSERT_EQ(got.flagged, want.flagged) << name << " at " << y << " " << x << " " << z;
                ASSERT_EQ(got.deadEnds, want.deadEnds) << name << " at " << y << " " << x << " " << z;
                ASSERT_EQ(got.ends, want.ends) << name << " at " << y << " " << x << " " << z;
                ASSERT_EQ(layer.isTaken(c), t.at(c).Road != 0) << name;
            }
}

struct Shape {
    int floors, width, depth;
};
constexpr Shape Shapes[] = {{12, 7, 7}, {10, 8, 8}, {11, 9, 9}, {6, 3, 30}, {3, 1, 1}};

TEST(RoadLayerTest, ScanAndCensusMatchTheGridOnEveryCell) {
    for (const Shape& s : Shapes) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            const auto t = scatteredTower(s.floors, s.width, s.depth, seed);
            expectLayerMatchesGrid(*t, RoadLayer(*t),
                                   std::to_string(s.width) + "x" + std::to_string(s.depth) + " seed " +
                                       std::to_string(seed));
        }
    }
}

TEST(RoadLayerTest, MatchesAGeneratedLevel) {
    RandomSourceScope scope(std::make_unique<Pcg32Random>(5));
    const auto t = generateLevel(30);
    ASSERT_TRUE(t);
    expectLayerMatchesGrid(*t, RoadLayer(*t), "level 30");
}

TEST(RoadLayerTest, MarkedChangesKeepItInStepWithTheGrid) {
    for (const Shape& s : Shapes) {
        const auto t = scatteredTower(s.floors, s.width, s.depth, 9);
        RoadLayer layer(*t);
        // Every third cell that is not road becomes road, every fifth a dead end.
        int k = 0;
        for (int y = 0; y < t->Y; ++y)
            for (int x = 0; x < t->X; ++x)
                for (int z = 0; z < t->Z; ++z, ++k) {
                    const Coordinates c(y, x, z);
                    Field& f = t->at(c);
                    if (f.Road != 1 && k % 3 == 0) {
                        f.Road = 1;
                        layer.markRoad(c);
                    }
                    if (f.Road == 1 && k % 5 == 0) {
                        f.SpecialFunction.TOP = true;
                        layer.markDeadEnd(c);
                    }
                }
        expectLayerMatchesGrid(*t, layer, std::to_string(s.width) + "x" + std::to_string(s.depth) + " marked");
    }
}

}  // namespace
}  // namespace game

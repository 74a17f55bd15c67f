// Cell decoding over generated levels: every stop cell is served by a
// machine whose stop list holds it, every listed piece is of the
// vocabulary, and one random sequence always decodes to the same pieces.
#include <gtest/gtest.h>

#include <algorithm>

#include "construction/CellDecoding.h"
#include "construction/PieceNames.h"
#include "generator/GenerationLoop.h"
#include "model/RandomSource.h"

namespace game {
namespace {

// The scope comes first and lasts to the end of the function, so generation and decoding draw from
// one seeded sequence and the level and seed together fix the result.
std::unique_ptr<Tower> decodedLevel(std::int32_t level, std::uint64_t seed) {
    RandomSourceScope scope(std::make_unique<Pcg32Random>(seed));
    auto tower = generateLevel(level);
    decodeWhatToDraw(*tower, setLists());
    return tower;
}

bool inVocabulary(const std::string& name) {
    return std::find(pieces::All.begin(), pieces::All.end(), name) != pieces::All.end();
}

// Coordinates are compared by value, not by pointer, and a panel without a stop list counts as not
// serving the cell.
bool listsCell(const ElevatorControl& panel, const Coordinates& c) {
    if (!panel.ElevatorStops) return false;
    for (const auto& s : *panel.ElevatorStops)
        if (*s->coordinates == c) return true;
    return false;
}

TEST(DecodingProperty, StopsAreServedAndPiecesAreNamedOnGeneratedLevels) {
    for (const auto& [level, seed] : std::vector<std::pair<int, std::uint64_t>>{{3, 1}, {12, 2}, {40, 3}, {80, 4}}) {
        const auto t = decodedLevel(level, seed);
        std::size_t stops = 0;
        for (std::int32_t y = 0; y < t->Y; ++y)
            for (std::int32_t x = 0; x < t->X; ++x)
                for (std::int32_t z = 0; z < t->Z; ++z) {
                    const Field& f = t->TowerMatrix(y, x, z);
                    for (const ObjectToDraw& o : f.ObjectsToDraw)
                        EXPECT_TRUE(inVocabulary(o.Name)) << o.Name << " at level " << level;
                    // Piece names are checked before this skip, so they are covered in every cell
                    // and not only at stops.
                    if (!f.SpecialFunction.ElevatorStop) continue;
                    ++stops;
                    // This has to be fatal, because the next check dereferences the panel.
                    ASSERT_TRUE(f.ElevatorPanel) << "level " << level << " stop y" << y << " x" << x << " z" << z;
                    EXPECT_TRUE(listsCell(*f.ElevatorPanel, Coordinates(y, x, z))) << "level " << level;
                }
        // There is one control for each stop cell, not one for each machine.
        EXPECT_EQ(stops, t->ElevatorControls.size());
        // Lower levels may have no elevators, but from level 40 at least one is required, so the
        // stop checks cannot pass merely for lack of stops.
        if (level >= 40) {
            EXPECT_GT(t->DefaultElevatorStarts.size() + t->StationaryElevators.size(), 0u);
        }
    }
}

TEST(DecodingProperty, OneSeedDecodesToTheSamePieces) {
    const auto a = decodedLevel(30, 99);
    const auto b = decodedLevel(30, 99);
    for (std::size_t i = 0; i < a->TowerMatrix.size(); ++i) {
        // The flat index is split for floors of 7 by 7 cells, 49 to a floor, and holds only for
        // that size. Index 100 gives y = 2, x = 0, z = 2, and 2 * 49 + 0 * 7 + 2 is 100 again.
        const auto y = static_cast<std::int32_t>(i / 49), x = static_cast<std::int32_t>(i / 7 % 7),
                   z = static_cast<std::int32_t>(i % 7);
        const Field& fa = a->TowerMatrix(y, x, z);
        const Field& fb = b->TowerMatrix(y, x, z);
        // A size mismatch must stop the test here, since the loop below indexes both lists by the
        // first one's length.
        ASSERT_EQ(fa.ObjectsToDraw.size(), fb.ObjectsToDraw.size());
        for (std::size_t k = 0; k < fa.ObjectsToDraw.size(); ++k) {
            EXPECT_EQ(fa.ObjectsToDraw[k].Name, fb.ObjectsToDraw[k].Name);
            EXPECT_EQ(fa.ObjectsToDraw[k].Rotate.y, fb.ObjectsToDraw[k].Rotate.y);
        }
        EXPECT_EQ(fa.flower, fb.flower);
        EXPECT_EQ(fa.flower2, fb.flower2);
    }
}

}  // namespace
}  // namespace game

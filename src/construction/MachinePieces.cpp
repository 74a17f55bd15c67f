// The machine pieces of cell decoding (see the header).
#include "construction/MachinePieces.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "construction/CellTerms.h"
#include "construction/PieceNames.h"

namespace game {
namespace {

using cells::offset;

// Cells outside the tower are skipped without a message, so callers may pass neighbour offsets
// unchecked. Pieces are appended in call order. A clickable piece carries the ClickableArea parent
// name; the others leave the parent empty.
void add(Tower& t, const Coordinates& c, std::string_view name, float angle = 0.0f, bool clickable = false) {
    if (!t.contains(c)) return;
    std::optional<std::string> parent;
    if (clickable) parent = std::string(pieces::ClickableArea);
    t.at(c).ObjectsToDraw.emplace_back(std::string(name), 0.0f, angle, 0.0f, std::move(parent));
}

// Folds a missing stop list, a negative index and an index past the end into one null result, so
// callers test a single pointer. The list keeps ownership of the stop.
const ElevatorStop* stopAt(const ElevatorControl& m, std::int32_t index) {
    if (!m.ElevatorStops || index < 0 || static_cast<std::size_t>(index) >= m.ElevatorStops->size()) return nullptr;
    return (*m.ElevatorStops)[static_cast<std::size_t>(index)].get();
}

// Plain road stops the water, but a road cell flagged SHORT or ElevatorRoad lets it fall through.
// A brick or a pool stops it whatever the road value is.
bool endsWaterColumn(const Field& f) {
    const Function& s = f.SpecialFunction;
    return s.BRICK || (f.Road == 1 && !s.SHORT && !s.ElevatorRoad) || cells::currentStopIs(f, stops::BASEN);
}

// The trapdoor on K, water starts beside W where N has road, and the water
// column under W down to the first brick, plain road cell or pool.
void riverProcedure(Tower& t, const Coordinates& k, const Coordinates& n, const Coordinates& w, bool layTrapdoor) {
    if (layTrapdoor) add(t, k, pieces::Zapadnia);
    // Paired by index with cells::Horizontal: entry i turns the water pieces for direction i, so
    // reordering either list alone would misplace the angles.
    constexpr std::array<float, 4> angles{0.0f, 180.0f, -90.0f, 90.0f};
    for (std::size_t i = 0; i < cells::Horizontal.size(); ++i) {
        const auto& d = cells::Horizontal[i];
        // Road is looked up around N while the pieces go around W. The two differ for a stationary
        // river, whose road and water belong to different stops.
        if (!cells::isRoad(t, offset(n, 0, d.dx, d.dz))) continue;
        add(t, offset(w, 0, d.dx, d.dz), pieces::WaterStart, angles[i]);
        add(t, offset(w, 0, d.dx, d.dz), pieces::WaterOnly, angles[i]);
    }
    // Starts one floor under W, so W itself gets no column water. With W on floor 3 and a brick on
    // floor 1, floors 2 and 1 get water and floor 0 stays dry.
    for (std::int32_t l = w.Y - 1; l >= 0; --l) {
        const Coordinates cell(l, w.X, w.Z);
        if (!t.contains(cell)) break;
        add(t, cell, pieces::Water);
        add(t, cell, pieces::WaterEffect);
        // Tested after the water is added, so the cell that ends the column holds water too.
        if (endsWaterColumn(t.at(cell))) break;
    }
}

struct CabinPieces {
    std::string_view type;
    bool magnetOnTop;
    std::string_view floorPiece;
};

// Looked up by the type of the stop where the cabin rests. A type without a row gets neither cabin
// nor magnet.
constexpr std::array<CabinPieces, 6> CabinTable{{
    {stops::ELEVATOR, false, pieces::ElevatorPlatform},
    {stops::ELEVATORmagnesPlatform, true, pieces::ElevatorPlatform},
    {stops::ELEVATORbasen, false, pieces::BasenZapadnia},
    {stops::ELEVATORzapadnia, false, pieces::Zapadnia},
    {stops::ELEVATORbasenzapadnia, false, pieces::Zapadnia},
    {stops::ELEVATORmagneszapadnia, true, pieces::Zapadnia},
}};

// Stop 0 is taken as the top and receives the magnet, while the cabin goes to the default
// position. Any missing stop or coordinate leaves the whole cabin out, so a half-built one cannot
// appear.
void layCabin(Tower& t, const ElevatorControl& m) {
    const ElevatorStop* top = stopAt(m, 0);
    const ElevatorStop* resting = stopAt(m, m.defaultNrInElevatorStops);
    if (!m.DefaultPositionCoordinates || !top || !resting || !top->coordinates) return;
    for (const CabinPieces& row : CabinTable) {
        if (resting->elevatorType != row.type) continue;
        if (row.magnetOnTop) add(t, *top->coordinates, pieces::Magnes);
        // Floor and cage share the clickable parent; the magnet above does not.
        add(t, *m.DefaultPositionCoordinates, row.floorPiece, 0.0f, true);
        add(t, *m.DefaultPositionCoordinates, pieces::ElevatorKlatka, 0.0f, true);
        return;
    }
}

void layMachineRivers(Tower& t, const ElevatorControl& m) {
    if (!m.ElevatorStops) return;
    for (const auto& stop : *m.ElevatorStops) {
        const Coordinates& c = *stop->coordinates;
        if (!t.contains(c) || !t.at(c).SpecialFunction.funcRiverStart) continue;
        // One cell plays all three roles here, so road is checked around the stop itself. The
        // trapdoor is laid only for a RIVERstart stop; other stops flagged as river starts still
        // get the water.
        riverProcedure(t, c, c, c, stop->elevatorType == stops::RIVERstart);
    }
}

// ---- ladders ---------------------------------------------------------------

struct Sides {
    bool xp, xm, zp, zm;
    int count() const { return int(xp) + int(xm) + int(zp) + int(zm); }
};

// The order +X, -X, +Z, -Z must match the field order of Sides, because the result is filled by
// position.
Sides transitSides(const Tower& t, const Coordinates& c) {
    return {cells::isTransit(t, offset(c, 0, 1, 0)), cells::isTransit(t, offset(c, 0, -1, 0)),
            cells::isTransit(t, offset(c, 0, 0, 1)), cells::isTransit(t, offset(c, 0, 0, -1))};
}

struct LadderShape {
    float angle = 0.0f;
    bool fourWays = false;
    bool stopOnTop = true;
};

// The angle a single free side of the top fixes, when the bottom faces it.
std::optional<float> fixedAngle(const Sides& d, const Sides& b) {
    // With two or more open sides, or none, the top does not settle the direction. With one, the
    // bottom must be open on the opposite side and closed on the same one: top open only at +X,
    // bottom open at -X but not +X, gives 180.
    if (d.count() != 1) return std::nullopt;
    if (d.xp && !d.xm && b.xm && !b.xp) return 180.0f;
    if (d.xm && !d.xp && b.xp && !b.xm) return 0.0f;
    if (d.zp && !d.zm && b.zm && !b.zp) return 90.0f;
    if (d.zm && !d.zp && b.zp && !b.zm) return -90.0f;
    return std::nullopt;
}

// Tries three outcomes in order: an angle fixed by both ends, without a stop piece on top; a
// random angle among the bottom's closed sides; or the four-way shape when the bottom has no
// closed side.
LadderShape chooseLadderShape(const Tower& t, const Coordinates& top, const Coordinates& bottom) {
    const Sides d = transitSides(t, top);
    const Sides b = transitSides(t, bottom);
    if (const auto angle = fixedAngle(d, b)) return {*angle, false, false};
    std::vector<float> candidates;
    // Each closed side offers the angle that fixedAngle gives for the same direction, so both
    // routes agree on how a ladder turns. If only +X and -Z are closed, the candidates are 180 and
    // -90.
    if (!b.xp) candidates.push_back(180.0f);
    if (!b.xm) candidates.push_back(0.0f);
    if (!b.zp) candidates.push_back(90.0f);
    if (!b.zm) candidates.push_back(-90.0f);
    if (candidates.empty()) return {0.0f, true, true};
    // The draw happens even when one candidate is left, so it still uses up a random number. Only
    // the fixed and four-way shapes skip it.
    const auto pick = Tower::GetRandomInt(0, static_cast<std::int32_t>(candidates.size()) - 1);
    return {candidates[static_cast<std::size_t>(pick)], false, true};
}

// The column stands on the bottom stop's X and Z; the top stop supplies the last floor and the
// sides to inspect. From floor 2 to floor 5, flat ground lies on 2, ladder pieces on 2, 3 and 4,
// and floor 5 gets at most a stop piece.
void layLadder(Tower& t, const ElevatorStop& own, const ElevatorStop& top) {
    const Coordinates& bottom = *own.coordinates;
    const LadderShape shape = chooseLadderShape(t, *top.coordinates, bottom);
    for (std::int32_t j = bottom.Y; j <= top.coordinates->Y; ++j) {
        const Coordinates cell(j, bottom.X, bottom.Z);
        if (!t.contains(cell)) continue;
        if (j == bottom.Y) add(t, cell, pieces::flatGround);
        if (j == top.coordinates->Y) {
            if (shape.stopOnTop) add(t, cell, pieces::Stop);
            // Leaves the top cell without a ladder piece or the drabina flag. If both stops share
            // a floor, no ladder is laid at all.
            continue;
        }
        // Only the lowest cell uses the four-way piece; the cells above it get the ordinary one at
        // angle 0.
        const bool fourWays = shape.fourWays && j == bottom.Y;
        add(t, cell, fourWays ? pieces::Drabina4ways : pieces::Drabina, fourWays ? 0.0f : shape.angle);
        t.at(cell).SpecialFunction.drabina = true;
    }
}

// The stop at the default index (sd) and the machine's own stop (so) split the roles by type: a
// pool uses only so, a magnet hangs at sd with its symbol at so, and a ladder rises from so to sd.
void layStationary(Tower& t, const ElevatorControl& m) {
    const ElevatorStop* sd = stopAt(m, m.defaultNrInElevatorStops);
    const ElevatorStop* so = stopAt(m, m.thisNrInElevatorStops);
    if (!sd || !so || !sd->coordinates || !so->coordinates) return;
    const std::string& type = sd->elevatorType;
    if (type == stops::BASEN) {
        add(t, *so->coordinates, pieces::Basen);
        add(t, *so->coordinates, pieces::WaterInBasen);
    } else if (type == stops::RIVERstart) {
        // The trapdoor and the road check belong to sd, while the water starts and the falling
        // column belong to so.
        riverProcedure(t, *sd->coordinates, *sd->coordinates, *so->coordinates, true);
    } else if (type == stops::MAGNES) {
        add(t, *sd->coordinates, pieces::Magnes);
        add(t, *so->coordinates, pieces::MagnesPsymbol);
    } else if (type == stops::DRABINA) {
        layLadder(t, *so, *sd);
    }
}

// Marks the cells between both ends, ends included, along Z when their X values match and along X
// otherwise. Min and max make the direction irrelevant: Z 5 to 2 marks 2, 3, 4 and 5. The floor is
// taken from d.
void fillPanelRun(Tower& t, const ElevatorControlRef& h, const Coordinates& d, const Coordinates& e) {
    if (d.X == e.X) {
        for (std::int32_t z = std::min(d.Z, e.Z); z <= std::max(d.Z, e.Z); ++z) {
            if (t.contains(Coordinates(d.Y, d.X, z))) t.TowerMatrix(d.Y, d.X, z).HorizontalPanel = h;
        }
    } else {
        for (std::int32_t x = std::min(d.X, e.X); x <= std::max(d.X, e.X); ++x) {
            if (t.contains(Coordinates(d.Y, x, d.Z))) t.TowerMatrix(d.Y, x, d.Z).HorizontalPanel = h;
        }
    }
}

}  // namespace

void layMovingElevators(Tower& tower) {
    for (const ElevatorControlRef& m : tower.DefaultElevatorStarts) {
        layCabin(tower, *m);
        layMachineRivers(tower, *m);
    }
}

void layHorizontalPlatforms(Tower& tower) {
    constexpr std::array<float, 4> arrowAngles{90.0f, -90.0f, 0.0f, 180.0f};
    for (const ElevatorControlRef& h : tower.HorizontalElevators) {
        if (!h || !h->DefaultPositionCoordinates || !h->ElevatorControlCoordinates) continue;
        const Coordinates& d = *h->DefaultPositionCoordinates;
        if (!tower.contains(d)) continue;
        // A start cell that already has a panel keeps it and the run is not filled again, but its
        // arrows are still laid below.
        if (!tower.at(d).HorizontalPanel) fillPanelRun(tower, h, d, *h->ElevatorControlCoordinates);
        for (std::size_t i = 0; i < cells::Horizontal.size(); ++i) {
            const Coordinates n = offset(d, 0, cells::Horizontal[i].dx, cells::Horizontal[i].dz);
            // Every arrow is placed in the platform's own cell, one per SHORT neighbour, so a
            // single cell may list several.
            if (tower.contains(n) && tower.at(n).SpecialFunction.SHORT) add(tower, d, pieces::Arrow, arrowAngles[i]);
        }
    }
}

void layStationaryMachines(Tower& tower) {
    for (const ElevatorControlRef& m : tower.StationaryElevators) layStationary(tower, *m);
}

}  // namespace game

// Cell decoding's seven steps (see the header): end decoration, stop
// marking, machines, moving elevators, horizontal platforms, stationary
// machines, then ground, blocks and gifts. Every whole-grid scan runs floor
// 0 upward, x ascending, z ascending.
#include "construction/CellDecoding.h"

#include <functional>
#include <string>

#include "construction/CellTerms.h"
#include "construction/ElevatorMachine.h"
#include "construction/MachinePieces.h"
#include "construction/PieceNames.h"

namespace game {
namespace {

using cells::offset;

// Fills the tower's cells with the pieces to draw, the elevator flags and the decorations,
// changing the tower passed in. decodeWhatToDraw runs the steps in a fixed order, and later ones
// build on the flags and piece lists that earlier ones left. The steps defined here share one
// scan, forEachCell, and take flowers and trees from the catalogue.
void forEachCell(const Tower& t, const std::function<void(const Coordinates&)>& visit) {
    for (std::int32_t y = 0; y < t.Y; ++y)
        for (std::int32_t x = 0; x < t.X; ++x)
            for (std::int32_t z = 0; z < t.Z; ++z) visit(Coordinates(y, x, z));
}

void add(Field& f, std::string_view name) { f.ObjectsToDraw.emplace_back(std::string(name), 0.0f, 0.0f, 0.0f, std::nullopt); }

std::vector<std::int32_t> toVector(const std::array<std::int32_t, 2>& choice) { return {choice[0], choice[1]}; }

void decorateEnd(Tower& t, const DecorationCatalogue& catalogue) {
    forEachCell(t, [&](const Coordinates& c) {
        Field& f = t.at(c);
        if (!f.SpecialFunction.END) return;
        f.flower = {0, setFlowerObject(catalogue)};
        f.flower2 = toVector(setTreeObject(t, catalogue, c.Y, c.X, c.Z));
    });
}

bool isConsideredForStop(const Field& f) {
    // Two ways in: a road cell that is to be drawn and has no pieces yet, or a cell with some
    // special function, whatever its piece list holds.
    return (f.ObjectsToDraw.empty() && f.draw && f.Road == 1) || !f.SpecialFunction.isAllFunctionFalse();
}

void makeStop(Tower& t, const Coordinates& c) {
    Function& s = t.at(c).SpecialFunction;
    // A stop is also part of the elevator's road, so both flags go together; a cell that is merely
    // passed gets ElevatorRoad alone and no control.
    s.ElevatorRoad = true;
    s.ElevatorStop = true;
    // The default position is a record of its own: later steps may point it
    // elsewhere without moving the control's cell.
    t.ElevatorControls.push_back(std::make_shared<ElevatorControl>(0, shareCopy(c), nullptr, 0, shareCopy(c)));
}

void markStops(Tower& t) {
    forEachCell(t, [&](const Coordinates& c) {
        Field& f = t.at(c);
        if (!isConsideredForStop(f) || !cells::isShaftCell(t, c)) return;
        Function& s = f.SpecialFunction;
        // Tested first, so a top cell becomes a stop even when it is a pure shaft cell, and it
        // skips the ElevatorStopWidmo mark below.
        if (s.TOP) return makeStop(t, c);
        if (cells::isPureShaftCell(t, c) || (f.Number == -1 && f.SourceNnumber == -1)) {
            s.ElevatorRoad = true;
            return;
        }
        makeStop(t, c);
        if (s.ShortENDPlatform || s.ShortSTARTplatform) s.ElevatorStopWidmo = true;
    });
}

void markRoadNeighboursNearStop(Tower& t, const Coordinates& c) {
    for (const auto& d : cells::Horizontal) {
        const Coordinates n = offset(c, 0, d.dx, d.dz);
        // A cell at the grid's edge has neighbours outside it, so at() is called only after isRoad
        // has accepted the coordinates.
        if (cells::isRoad(t, n)) t.at(n).SpecialFunction.isNearToElevatorStop = true;
    }
}

bool matchesUnvisited(const TopPoint& p, const Coordinates& c) {
    // The pointer is tested before it is dereferenced: a point without coordinates matches no
    // cell, and a visited one gives no gift.
    return !p.iWasHere && p.coordonates && *p.coordonates == c;
}

void giftCheck(Tower& t, const DecorationCatalogue& catalogue, const Coordinates& c) {
    Field& f = t.at(c);
    // Target points are searched first and the first match returns, so a cell in both lists gets
    // one Gift and no GiftSpecial.
    for (const TopPoint& p : t.topTargetPoints) {
        if (!matchesUnvisited(p, c)) continue;
        add(f, pieces::Gift);
        // On a top cell that is also an END cell this replaces the flower decorateEnd chose
        // earlier.
        f.flower = toVector(setTreeObject(t, catalogue, c.Y, c.X, c.Z));
        return;
    }
    for (const TopPoint& p : t.topSpecialPoints) {
        if (!matchesUnvisited(p, c)) continue;
        add(f, pieces::GiftSpecial);
        f.flower = {0, setFlowerObject(catalogue)};
        return;
    }
}

void layGroundAt(Tower& t, const DecorationCatalogue& catalogue, const Coordinates& c) {
    Field& f = t.at(c);
    const Function& s = f.SpecialFunction;
    // A kept cell that isn't a transit becomes a cube and nothing more: no ground, gift or
    // neighbour marks.
    if (!f.isTransit) return add(f, pieces::cube);
    if (cells::isShaftCell(t, c)) {
        // A DRABINA stop leaves its neighbours unmarked, but at the top it still gets its gift
        // check.
        const bool ladder = cells::currentStopIs(f, stops::DRABINA);
        if (s.TOP) {
            if (!ladder) markRoadNeighboursNearStop(t, c);
            giftCheck(t, catalogue, c);
        } else if (!ladder && !cells::isPureShaftCell(t, c)) {
            markRoadNeighboursNearStop(t, c);
        }
        return;
    }
    if (s.TOP) {
        add(f, pieces::flatGround);
        giftCheck(t, catalogue, c);
    }
    // A cell under a horizontal shortcut, between its ends, has no ground.
    const bool underPlatform = s.SHORT && !s.ShortSTARTplatform && !s.ShortENDPlatform;
    if (!underPlatform) add(t.at(c), pieces::flatGround);
}

void layGround(Tower& t, const DecorationCatalogue& catalogue) {
    forEachCell(t, [&](const Coordinates& c) {
        if (cells::isKept(t.at(c))) layGroundAt(t, catalogue, c);
    });
}

}  // namespace

void decodeWhatToDraw(Tower& tower, const DecorationCatalogue& catalogue) {
    decorateEnd(tower, catalogue);
    // Has to come before layGround: isConsideredForStop wants an empty piece list on plain road
    // cells, and ground laid first would keep them from becoming stops. layGround in turn relies
    // on the stop data when it treats shaft cells.
    markStops(tower);
    elevatorMachine(tower);
    layMovingElevators(tower);
    layHorizontalPlatforms(tower);
    layStationaryMachines(tower);
    layGround(tower, catalogue);
}

}  // namespace game

// The automatic player's moves from a cell (see the header).
#include "app/game/autoplay/PlayGraph.h"

#include "construction/PieceNames.h"
#include "play/ElevatorButtons.h"
#include "play/MachineStops.h"
#include "play/PlayTerms.h"
#include "play/ReachableRange.h"
#include "play/TapRules.h"

namespace game::autoplay {

namespace {

bool isType(const ElevatorStop* stop, std::string_view type) { return stop != nullptr && stop->elevatorType == type; }

// A stop at this cell that only a cabin standing there lets the hero reach,
// and the machine has a cabin to come (its default stop is a cabin's).
bool waitsForCabin(Tower& tower, const Coordinates& c) {
    const std::shared_ptr<ElevatorStop> stop = cabinStopAt(tower, c);
    if (!stop || isStopWithoutCabin(stop->elevatorType)) return false;
    return true;
}

bool hasCabin(Tower& tower, const Coordinates& c) {
    const ElevatorControlRef& panel = tower.at(c).ElevatorPanel;
    const ElevatorStop* home = panel ? defaultStopOf(*panel) : nullptr;
    return home != nullptr && !isStopWithoutCabin(home->elevatorType);
}

// The machine in range is called to this very stop.
bool calledHere(Tower& tower, const Coordinates& c) {
    const ElevatorControl* called = defaultStopControl(tower, *tower.at(c).ElevatorPanel);
    return called != nullptr && called->isstopY && called->stopY == c.Y;
}

}  // namespace

const char* moveName(MoveKind kind) {
    switch (kind) {
    case MoveKind::Walk: return "Walk";
    case MoveKind::Board: return "Board";
    case MoveKind::Up: return "Up";
    case MoveKind::Down: return "Down";
    case MoveKind::Magnet: return "Magnes";
    case MoveKind::Trapdoor: return "Zapadnia";
    }
    return "?";
}

bool isButton(MoveKind kind) { return kind != MoveKind::Walk && kind != MoveKind::Board; }

PlayGraph::PlayGraph(std::shared_ptr<Tower> tower) : tower_(std::move(tower)) {
    if (!tower_) return;
    const std::size_t cells = std::size_t(tower_->X) * std::size_t(tower_->Y) * std::size_t(tower_->Z);
    moves_.resize(cells);
    known_.assign(cells, false);
}

const std::vector<Move>& PlayGraph::movesFrom(const Coordinates& h) {
    static const std::vector<Move> none;
    if (!tower_ || !tower_->contains(h)) return none;
    const auto key = std::size_t(cellKey(h));
    if (!known_[key]) {
        moves_[key] = computeMoves(h);
        known_[key] = true;
    }
    return moves_[key];
}

std::vector<Move> PlayGraph::computeMoves(const Coordinates& h) {
    Tower& t = *tower_;
    std::vector<Coordinates> activated;
    markRange(t, activated, h);
    callMachinesInRange(t, activated, h);
    std::vector<Move> moves;
    for (const Coordinates& c : activated) {
        if (c == h || !t.at(c).draw) continue;  // an unbuilt cell has no marker to tap
        if (waitsForCabin(t, c)) {
            if (hasCabin(t, c) && calledHere(t, c)) moves.push_back(Move{MoveKind::Board, c, c, false});
            continue;
        }
        moves.push_back(Move{MoveKind::Walk, c, c, false});
    }
    clearRange(t, activated);
    addButtonMoves(h, moves);
    return moves;
}

void PlayGraph::addButtonMoves(const Coordinates& h, std::vector<Move>& moves) const {
    const Tower& t = *tower_;
    const Field& f = t.at(h);
    // Arrivals at a ladder hide the buttons.
    if (!f.ElevatorPanel || f.SpecialFunction.drabina) return;
    const ElevatorButtons shown = elevatorButtonsAt(t, h);
    const StopView view = stopViewAt(t, h);
    if (view.stop == nullptr) return;
    // The cabin carries the hero only when the hero stands in it.
    const bool inCabin = !isStopWithoutCabin(view.stop->elevatorType);
    if (inCabin && shown.up.shown && view.above != nullptr && view.stop->up &&
        !isType(view.above, stops::MAGNES) && view.above->coordinates)
        moves.push_back(Move{MoveKind::Up, h, *view.above->coordinates, false});
    if (inCabin && shown.down.shown && view.below != nullptr && view.stop->down && view.below->coordinates)
        moves.push_back(Move{MoveKind::Down, h, *view.below->coordinates, false});
    const ElevatorStop* top = stopOf(*view.control, 0);
    if (shown.magnes.shown && isType(top, stops::MAGNES) && top->coordinates)
        moves.push_back(Move{MoveKind::Magnet, h, *top->coordinates, false});
    Move drop{MoveKind::Trapdoor, h, h, false};
    if (shown.zapadnia.shown && trapdoorLanding(h, drop)) moves.push_back(drop);
}

// Where the trapdoor's handler sends the hero: down the column of the
// machine's default stop to the first pool, or onto the cabin of a machine
// that has one (taken as its default stop: it may stand elsewhere).
bool PlayGraph::trapdoorLanding(const Coordinates& h, Move& move) const {
    const Tower& t = *tower_;
    const ElevatorStop* home = defaultStopOf(*t.at(h).ElevatorPanel);
    if (home == nullptr || !home->coordinates) return false;
    const Coordinates d = *home->coordinates;
    for (std::int32_t y = d.Y; y >= 0; --y) {
        const Coordinates c(y, d.X, d.Z);
        if (!t.contains(c) || !t.at(c).SpecialFunction.funcRiverEnd) continue;
        const StopView pool = stopViewAt(t, c);
        if (isType(pool.stop, stops::BASEN)) {
            move.result = c;
            return true;
        }
        if (isType(pool.stop, stops::ELEVATORbasen) || isType(pool.stop, stops::ELEVATORbasenzapadnia)) {
            const ElevatorStop* cabinHome = defaultStopOf(*pool.control);
            if (cabinHome == nullptr || !cabinHome->coordinates) return false;
            move.result = *cabinHome->coordinates;
            move.uncertain = true;
            return true;
        }
    }
    return false;
}

}  // namespace game::autoplay

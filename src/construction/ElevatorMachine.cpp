// Elevator machine assembly (see the header). The steps follow the order of
// the rules: columns, groups, ladders, stop typing, features, retyping,
// machine records, pool lookup and per-stop views.
#include "construction/ElevatorMachine.h"

#include <map>
#include <string>
#include <vector>

#include "construction/PieceNames.h"

namespace game {
namespace {

// One marked stop: its control record (which names the cell) and the cell.
struct StopCell {
    // Shares the Coordinates object of the control record, while flags points into the tower's own
    // field. The tower's cells must therefore stay in place until the assembly is over.
    CoordinatesRef where;
    const Function* flags = nullptr;
};

using Group = std::vector<StopCell>;

// Collects the records while groups are assembled. Ladders, magnet pairs and single stops go to
// stationary, every other group to moving; the tower's own lists are replaced only after the last
// group.
struct MachineLists {
    std::vector<ElevatorControlRef> stationary;
    std::vector<ElevatorControlRef> moving;
};

// Columns keyed by the decimal texts of x and z, each highest stop first,
// in the order the columns were first met.
std::vector<std::vector<StopCell>> splitIntoColumns(const Tower& tower) {
    std::map<std::string, std::size_t> indexOfKey;
    std::vector<std::vector<StopCell>> columns;
    for (const ElevatorControlRef& control : tower.ElevatorControls) {
        // Controls that are null, name no cell or name a cell outside the tower are dropped here,
        // so the later steps can use each stop's cell and flags unchecked.
        if (!control || !control->ElevatorControlCoordinates) continue;
        const CoordinatesRef& c = control->ElevatorControlCoordinates;
        if (!tower.contains(*c)) continue;
        const StopCell stop{c, &tower.at(*c).SpecialFunction};
        const std::string key = std::to_string(c->X) + std::to_string(c->Z);
        const auto found = indexOfKey.find(key);
        if (found == indexOfKey.end()) {
            indexOfKey.emplace(key, columns.size());
            columns.push_back({stop});
        } else {
            auto& column = columns[found->second];
            // The controls arrive lowest floor first, so inserting at the front turns the order
            // round: stops met on floors 2, 5 and 9 end up as 9, 5, 2. The later steps rely on
            // index 0 being the top stop.
            column.insert(column.begin(), stop);
        }
    }
    return columns;
}

// A group ends at a river start, or where the cell right below lies in the tower and carries no
// ElevatorRoad. A stop on floor 0 has no cell below, so it does not close its group here unless it
// is a river start.
bool closesGroup(const Tower& tower, const StopCell& stop) {
    if (stop.flags->funcRiverStart) return true;
    const Coordinates below(stop.where->Y - 1, stop.where->X, stop.where->Z);
    return tower.contains(below) && !tower.at(below).SpecialFunction.ElevatorRoad;
}

// Cuts a column, highest stop first, after each closing stop. With stops on floors 9, 6 and 2 and
// no ElevatorRoad on floor 5, the groups are 9 with 6, and 2 alone.
std::vector<Group> splitIntoGroups(const Tower& tower, const std::vector<StopCell>& column) {
    std::vector<Group> groups;
    Group current;
    for (const StopCell& stop : column) {
        current.push_back(stop);
        if (closesGroup(tower, stop)) {
            groups.push_back(std::move(current));
            current.clear();
        }
    }
    // Keeps the stops left over when the column runs out before a closing stop, as happens when
    // the lowest one stands on floor 0.
    if (!current.empty()) groups.push_back(std::move(current));
    return groups;
}

bool hasShortcutElevatorEnd(const Function& f) { return f.ShortSTARTelevator || f.ShortENDelevator; }

// Two stops are a ladder as long as neither carries a shortcut flag; water flags are not looked
// at. Because assembleGroup asks this first, such a pair never reaches typeStop.
bool isLadder(const Group& g) {
    return g.size() == 2 && !hasShortcutElevatorEnd(*g[0].flags) && !hasShortcutElevatorEnd(*g[1].flags);
}

std::shared_ptr<ElevatorStop> newStop(const StopCell& s, bool up, bool down, std::string_view type) {
    return std::make_shared<ElevatorStop>(s.where->Y, s.where, up, down, std::string(type));
}

// The upper stop only leads down and the lower one only up. One record covers both: it stands at
// the lower stop, index 1, and has the upper one, index 0, as its default.
void makeLadder(Tower& tower, const Group& g, MachineLists& lists) {
    auto stops = std::make_shared<ElevatorStopList>();
    stops->push_back(newStop(g[0], false, true, stops::DRABINA));
    stops->push_back(newStop(g[1], true, false, stops::DRABINA));
    lists.stationary.push_back(std::make_shared<ElevatorControl>(1, g[1].where, stops, 0, g[0].where));
    tower.at(*g[0].where).SpecialFunction.drabina = true;
    tower.at(*g[1].where).SpecialFunction.drabina = true;
}

// The type and directions of stop i of the group, from its own flags and
// its neighbours'; remembers the first plain elevator stop.
std::shared_ptr<ElevatorStop> typeStop(const Group& g, std::size_t i, int& defaultIndex) {
    // Here c is the stop itself, a the one above it and b the one below. The first matching test
    // wins, so water flags go before shortcut flags: a river start that also begins a shortcut is
    // still typed RIVERstart.
    const Function& c = *g[i].flags;
    const Function* a = i >= 1 ? g[i - 1].flags : nullptr;
    const bool hasAA = i >= 2;
    const Function* b = i + 1 < g.size() ? g[i + 1].flags : nullptr;
    if (c.funcRiverStart) return newStop(g[i], false, true, stops::RIVERstart);
    if (c.funcRiverEnd) return newStop(g[i], false, false, stops::BASEN);
    // Only the top stop of a group can become MAGNES, and only the second one MAGNESplatform, when
    // the upper ends a shortcut and the lower begins one. If the upper stop is a river end it was
    // typed BASEN, so the lower one falls through to ELEVATOR.
    if (b && !a && c.ShortENDelevator && b->ShortSTARTelevator) return newStop(g[i], false, false, stops::MAGNES);
    if (a && !hasAA && c.ShortSTARTelevator && a->ShortENDelevator && !a->funcRiverEnd)
        return newStop(g[i], true, false, stops::MAGNESplatform);
    const bool down = b && !(c.ShortENDelevator && b->ShortSTARTelevator && !b->funcRiverStart);
    if (defaultIndex < 0) defaultIndex = static_cast<int>(i);
    return newStop(g[i], a != nullptr, down, stops::ELEVATOR);
}

struct Features {
    bool magnet = false;
    bool trapdoor = false;
    bool pool = false;
};

// Reads the types typeStop gave, so it has to run before retype overwrites them. A magnet platform
// or a pool counts only with another stop below it; a plain pair of MAGNES and MAGNESplatform
// therefore has no feature and keeps its types.
Features machineFeatures(const Group& g, const ElevatorStopList& s) {
    Features f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool hasNext = i + 1 < s.size();
        const std::string& type = s[i]->elevatorType;
        if (i > 0 && type == stops::ELEVATOR && s[i - 1]->elevatorType == stops::MAGNES) f.magnet = true;
        if (type == stops::MAGNESplatform && hasNext) f.magnet = true;
        // A river start closes its group, so this can only be the last stop of a group of two or
        // more.
        if (i > 0 && g[i].flags->funcRiverStart) f.trapdoor = true;
        if (type == stops::BASEN && hasNext) f.pool = true;
    }
    return f;
}

// Whether stop i leads down: a stop with a next one does unless it ends one
// shortcut just where the next begins (neither a water run's end nor its
// start); the last stop only where a water run starts, and only for the
// stop types that may drop there (lastDownFromRiver; magnets never do).
bool retypedDown(const Group& g, std::size_t i, bool lastDownFromRiver) {
    const Function& c = *g[i].flags;
    if (i + 1 >= g.size()) return lastDownFromRiver && c.funcRiverStart;
    const Function& next = *g[i + 1].flags;
    return !(c.ShortENDelevator && !c.funcRiverEnd && next.ShortSTARTelevator && !next.funcRiverStart);
}

// MAGNES is left out, so a magnet at the top keeps its type and its two closed directions even
// when the rest of the group is retyped.
bool isRetyped(const std::string& type) {
    return type == stops::ELEVATOR || type == stops::BASEN || type == stops::MAGNESplatform ||
           type == stops::RIVERstart;
}

void retype(const Group& g, ElevatorStopList& s, const Features& f) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        ElevatorStop& stop = *s[i];
        if (!isRetyped(stop.elevatorType)) continue;
        const bool hasPrevious = i > 0;
        std::string_view type;
        bool d2 = false;
        // Pairs of features are tested before single ones, and magnet with trapdoor wins when all
        // three are present. Traced for a pool alone, with stops ELEVATOR, BASEN, ELEVATOR and no
        // shortcuts or river start: all three become ELEVATORbasen, up is false, true, true and
        // down is true, true, false.
        if (f.magnet && f.trapdoor) type = stops::ELEVATORmagneszapadnia;
        else if (f.pool && f.trapdoor) type = stops::ELEVATORbasenzapadnia;
        else if (f.pool && f.magnet) {
            stop.elevatorType = stops::ELEVATORmagnesbasen;
            stop.up = stop.down = true;
            continue;
        } else if (f.magnet) type = stops::ELEVATORmagnesPlatform, d2 = true;
        else if (f.trapdoor) type = stops::ELEVATORzapadnia;
        else if (f.pool) type = stops::ELEVATORbasen;
        else continue;
        stop.elevatorType = std::string(type);
        stop.up = hasPrevious;
        stop.down = retypedDown(g, i, !d2);
    }
}

// The first cell of the column at or below the stop that ends a river.
CoordinatesRef poolBelow(const Tower& tower, const Coordinates& stop) {
    // Starts on the stop's own floor and goes down to floor 0 inclusive; the answer is null when
    // no cell on the way ends a river.
    for (std::int32_t y = stop.Y; y >= 0; --y) {
        if (tower.TowerMatrix(y, stop.X, stop.Z).SpecialFunction.funcRiverEnd)
            return std::make_shared<Coordinates>(y, stop.X, stop.Z);
    }
    return nullptr;
}

bool isDefaultCandidate(const std::string& type) {
    return type == stops::ELEVATOR || type == stops::ELEVATORmagnesPlatform || type == stops::ELEVATORbasen ||
           type == stops::ELEVATORzapadnia || type == stops::ELEVATORmagneszapadnia ||
           type == stops::ELEVATORbasenzapadnia;
}

// Searches from the lowest stop upwards and answers -1 when no type qualifies. For MAGNES,
// MAGNESplatform, RIVERstart the last two are retyped to ELEVATORmagneszapadnia, so the answer is
// index 2.
int fallbackDefault(const ElevatorStopList& s) {
    for (std::size_t i = s.size(); i-- > 0;) {
        if (isDefaultCandidate(s[i]->elevatorType)) return static_cast<int>(i);
    }
    return -1;
}

void makeMachines(const Tower& tower, const Group& g, const ElevatorStopListRef& s, int defaultIndex,
                  MachineLists& lists) {
    const ElevatorStopList& list = *s;
    // Both stops of a magnet pair get a record over the same stop list, each naming the other as
    // its default.
    if (list.size() == 2 && list[0]->elevatorType == stops::MAGNES && list[1]->elevatorType == stops::MAGNESplatform) {
        lists.stationary.push_back(std::make_shared<ElevatorControl>(0, g[0].where, s, 1, g[1].where));
        lists.stationary.push_back(std::make_shared<ElevatorControl>(1, g[1].where, s, 0, g[0].where));
        return;
    }
    if (list.size() == 1) {
        auto machine = std::make_shared<ElevatorControl>(0, g[0].where, s, 0, g[0].where);
        if (list[0]->elevatorType == stops::RIVERstart) machine->nirestWaterPool = poolBelow(tower, *g[0].where);
        lists.stationary.push_back(machine);
        return;
    }
    // typeStop leaves -1 when it met no plain elevator stop; the search then goes by the types
    // after retyping. If that fails too, the record gets index 0 but a null default cell.
    if (defaultIndex < 0) defaultIndex = fallbackDefault(list);
    const CoordinatesRef defaultCell = defaultIndex >= 0 ? g[static_cast<std::size_t>(defaultIndex)].where : nullptr;
    auto machine = std::make_shared<ElevatorControl>(0, nullptr, s, defaultIndex >= 0 ? defaultIndex : 0, defaultCell);
    if (g.back().flags->funcRiverStart) machine->nirestWaterPool = poolBelow(tower, *g.back().where);
    lists.moving.push_back(machine);
}

void assembleGroup(Tower& tower, const Group& g, MachineLists& lists) {
    if (isLadder(g)) return makeLadder(tower, g, lists);
    auto s = std::make_shared<ElevatorStopList>();
    int defaultIndex = -1;
    for (std::size_t i = 0; i < g.size(); ++i) s->push_back(typeStop(g, i, defaultIndex));
    retype(g, *s, machineFeatures(g, *s));
    makeMachines(tower, g, s, defaultIndex, lists);
}

// Each view has its own index and cell but shares the machine's stop list, so a change to a stop
// is seen through every view of that machine.
void setPerStopViews(Tower& tower, const std::vector<ElevatorControlRef>& machines) {
    for (const ElevatorControlRef& m : machines) {
        for (std::size_t t = 0; t < m->ElevatorStops->size(); ++t) {
            const CoordinatesRef& cell = (*m->ElevatorStops)[t]->coordinates;
            tower.at(*cell).ElevatorPanel = std::make_shared<ElevatorControl>(
                static_cast<std::int32_t>(t), cell, m->ElevatorStops, m->defaultNrInElevatorStops,
                m->DefaultPositionCoordinates);
        }
    }
}

}  // namespace

void elevatorMachine(Tower& tower) {
    MachineLists lists;
    for (const auto& column : splitIntoColumns(tower)) {
        for (const Group& g : splitIntoGroups(tower, column)) assembleGroup(tower, g, lists);
    }
    // The views are made from the local lists, so this has to come before the moves below empty
    // them.
    setPerStopViews(tower, lists.stationary);
    setPerStopViews(tower, lists.moving);
    tower.StationaryElevators = std::move(lists.stationary);
    tower.DefaultElevatorStarts = std::move(lists.moving);
}

}  // namespace game

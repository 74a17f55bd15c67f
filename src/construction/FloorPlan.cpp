// The level builder's drawing rules (see the header).
#include "construction/FloorPlan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "construction/PieceNames.h"

namespace game {
namespace {

// Wide enough for any tower, small enough that sums of two stay in range.
constexpr std::int32_t FarFloor = 1 << 30;
// Floors the window reaches past what half the screen shows.
constexpr float WindowMargin = 6.0f;

// The pieces a group gathers and their templates, in switchGameObject's order.
struct GroupedName {
    std::string_view name;
    GroupTemplate shape;
};
// switchTemplate and goesIntoGroup both read this table, so a name added here gets a template and
// is gathered at once. Each name here also stands in NotPlacedInPlainCells below; one missing
// there would be made twice in a plain cell, by the group and on its own.
constexpr std::array<GroupedName, 9> GroupedNames{{
    {pieces::Arrow, GroupTemplate::Arrow},
    {pieces::Stairs, GroupTemplate::Stairs},
    {pieces::StairsAngular, GroupTemplate::StairsAngular},
    {pieces::RewerseStairsAngular, GroupTemplate::RewerseStairsAngular},
    {pieces::Drabina, GroupTemplate::drabina},
    {pieces::MagnesPsymbol, GroupTemplate::MagnesPsymbol},
    {pieces::Basen, GroupTemplate::Basen},
    {pieces::flatGround, GroupTemplate::flatGround},
    {pieces::WaterStart, GroupTemplate::WaterStart},
}};

// What an ordinary cell leaves to its group or shows through other pieces.
constexpr std::array<std::string_view, 13> NotPlacedInPlainCells{
    pieces::flatGround, pieces::Drabina, pieces::RewerseStairsAngular, pieces::Stairs, pieces::StairsAngular,
    pieces::Arrow,      pieces::WaterStart, "WaterStartClean", pieces::MagnesPsymbol, pieces::WaterInBasen,
    pieces::WaterOnly,  pieces::Water,      pieces::Basen};

// The bounds test must come first: callers ask about the floor above and below a cell, which may
// lie outside the tower. Such a cell counts as not transit.
bool transitAt(const Tower& tower, const Coordinates& c) { return tower.contains(c) && tower.at(c).isTransit; }

// These cells are exempt from the plain-cell rules: ladderTurn gives no turn for them and
// releasableCell refuses them.
bool isStartOrEnd(const Field& f) { return f.SpecialFunction.START || f.SpecialFunction.END; }

// Only the handles are cleared; no scene object is destroyed here. Clearing twice changes nothing,
// which matters because one machine can be reached from several cells and from the tower's lists.
void forgetStops(const ElevatorControlRef& control) {
    if (!control || !control->ElevatorStops) return;
    for (const auto& stop : *control->ElevatorStops) {
        if (!stop) continue;
        stop->zapadnia = NoSceneObject;
        stop->ElevatorGameObject = NoSceneObject;
    }
}

}  // namespace

// A range wholly above the tower comes out inverted rather than corrected: {12, 20} over 10 floors
// gives {12, 10}, which empty() reports as empty and a floor loop skips.
FloorRange clampToTower(FloorRange range, std::int32_t floorCount) {
    return FloorRange{std::max(range.minY, 0), std::min(range.maxY, std::max(floorCount, 0))};
}

FloorRange startFloorRange(std::int32_t heroFloor, std::int32_t floorsPerGroup, std::int32_t floorCount) {
    // The sums are taken in 64 bits so that a large group size cannot overflow. Hero floor 3 with
    // 5 floors per group in a 40-floor tower gives {0, 8}, so floor 7 is the last one drawn.
    const std::int64_t h = heroFloor, m = floorsPerGroup;
    return FloorRange{static_cast<std::int32_t>(std::max<std::int64_t>(0, h - m)),
                      static_cast<std::int32_t>(std::min<std::int64_t>(h + m, floorCount))};
}

std::int32_t floorToIntClamped(double value, std::int32_t lo, std::int32_t hi) {
    if (std::isnan(value)) return std::clamp<std::int32_t>(0, lo, hi);
    const double down = std::floor(value);
    // The bounds are compared as doubles before the cast, because converting a double outside the
    // int range is undefined. Infinities end here too. Rounding goes down, not towards zero, so
    // -0.5 becomes -1.
    if (down <= static_cast<double>(lo)) return lo;
    if (down >= static_cast<double>(hi)) return hi;
    return static_cast<std::int32_t>(down);
}

std::int32_t windowReach(std::int32_t screenHeight, float pixelsPerFloor, std::int32_t floorsPerGroup) {
    // The negated comparison also catches NaN, which a plain "<= 0" test would let through to the
    // division.
    if (!(pixelsPerFloor > 0.0f) || !std::isfinite(pixelsPerFloor)) return std::max(floorsPerGroup, 0);
    const float halfScreen = static_cast<float>(screenHeight / 2);
    // A 1080 pixel screen at 60 pixels per floor gives 540 / 60 + 6 = 15 floors. A tiny
    // pixelsPerFloor makes the quotient huge, and the clamp holds it at FarFloor.
    return floorToIntClamped(halfScreen / pixelsPerFloor + WindowMargin, 0, FarFloor);
}

FloorRange floorWindow(float heroHeight, std::int32_t screenHeight, float pixelsPerFloor, std::int32_t floorsPerGroup,
                       std::int32_t floorCount) {
    // Both terms can be as large as FarFloor, and their sum of 2^31 no longer fits 32 bits, hence
    // the wider type. Height 20.7 with a reach of 15 in a 100-floor tower gives {5, 35}.
    const std::int64_t a = floorToIntClamped(heroHeight, -FarFloor, FarFloor);
    const std::int64_t b = windowReach(screenHeight, pixelsPerFloor, floorsPerGroup);
    return FloorRange{static_cast<std::int32_t>(std::max<std::int64_t>(0, a - b)),
                      static_cast<std::int32_t>(std::min<std::int64_t>(a + b, floorCount))};
}

std::vector<FloorRange> floorsToAdd(FloorRange drawn, FloorRange wanted) {
    std::vector<FloorRange> out;
    // Each strip starts or ends at the drawn range's own edge, so the drawn floors stay one
    // unbroken run once it is added. Drawn {5, 20} and wanted {3, 24} give {3, 5} and {20, 24}.
    if (wanted.minY < drawn.minY) out.push_back(FloorRange{wanted.minY, drawn.minY});
    if (drawn.maxY < wanted.maxY) out.push_back(FloorRange{drawn.maxY, wanted.maxY});
    return out;
}

std::vector<FloorRange> unplacedFloors(FloorRange wanted, const std::vector<bool>& placed) {
    std::vector<FloorRange> out;
    // Starting at 0 or above keeps the cast to an unsigned index valid.
    for (std::int32_t j = std::max(wanted.minY, 0); j < wanted.maxY; ++j) {
        const bool done = std::size_t(j) < placed.size() && placed[std::size_t(j)];
        if (done) continue;
        // A floor that directly follows the last run extends it; otherwise a new run starts.
        // Wanted {2, 7} with only floor 4 placed gives {2, 4} and {5, 7}.
        if (!out.empty() && out.back().maxY == j) ++out.back().maxY;
        else out.push_back(FloorRange{j, j + 1});
    }
    return out;
}

std::int32_t groupOf(std::int32_t floor, std::int32_t floorsPerGroup) {
    // Division truncates towards zero, so with 5 floors per group floors -4 to -1 would also land
    // in group 0. The release code clamps its floors to 0 before asking.
    return floorsPerGroup > 0 ? floor / floorsPerGroup : 0;
}

FloorRange groupFloors(std::int32_t group, std::int32_t floorsPerGroup, std::int32_t floorCount) {
    if (floorsPerGroup <= 0) return FloorRange{0, 0};
    // The last group is cut at the tower's top: with 12 floors and 5 per group, group 2 is {10,
    // 12}. A group past the top, such as 3, comes out as {15, 12}, which is empty.
    const std::int64_t base = static_cast<std::int64_t>(group) * floorsPerGroup;
    const std::int64_t end = std::min<std::int64_t>(base + floorsPerGroup, floorCount);
    return FloorRange{static_cast<std::int32_t>(std::clamp<std::int64_t>(base, 0, FarFloor)),
                      static_cast<std::int32_t>(std::clamp<std::int64_t>(end, 0, FarFloor))};
}

GroupTemplate switchTemplate(std::string_view name) {
    for (const GroupedName& g : GroupedNames)
        if (g.name == name) return g.shape;
    // Cube here does not mean that the name is grouped. groupPieces asks goesIntoGroup first, so
    // this fallback is not reached from there.
    return GroupTemplate::Cube;
}

bool goesIntoGroup(std::string_view name) {
    return std::any_of(GroupedNames.begin(), GroupedNames.end(), [&](const GroupedName& g) { return g.name == name; });
}

std::vector<GroupPiece> groupPieces(const Tower& tower, std::int32_t group, std::int32_t floorsPerGroup) {
    std::vector<GroupPiece> out;
    const FloorRange floors = groupFloors(group, floorsPerGroup, tower.Y);
    for (std::int32_t i = floors.minY; i < floors.maxY; ++i)
        for (std::int32_t x = 0; x < tower.X; ++x)
            for (std::int32_t z = 0; z < tower.Z; ++z) {
                const Field& f = tower.TowerMatrix(i, x, z);
                const Coordinates cell(i, x, z);
                // The brick comes from the cell's flag, not from its list, so one cell can yield a
                // brick and several road pieces.
                if (f.SpecialFunction.BRICK) out.push_back(GroupPiece{GroupTemplate::Cube, true, cell, Vector3s()});
                for (const ObjectToDraw& piece : f.ObjectsToDraw)
                    if (goesIntoGroup(piece.Name))
                        out.push_back(GroupPiece{switchTemplate(piece.Name), false, cell, piece.Rotate});
            }
    return out;
}

std::vector<Coordinates> cellsToDrawOnFloor(const Tower& tower, FloorRange range, std::int32_t j) {
    std::vector<Coordinates> out;
    // The edge floors below are those of the clamped range. cellsToDraw passes a range already
    // clamped, and clamping it again changes nothing.
    const FloorRange r = clampToTower(range, tower.Y);
    if (j < r.minY || j >= r.maxY) return out;
    const bool edge = j == r.maxY - 1 || j == r.minY;
    for (std::int32_t x = 0; x < tower.X; ++x)
        for (std::int32_t z = 0; z < tower.Z; ++z) {
            const Field& f = tower.TowerMatrix(j, x, z);
            const std::size_t before = out.size();
            // With range {2, 5} and a machine stopping on floors 4 and 9, its cell on floor 4 adds
            // both stops, so floor 9's stop is drawn although it lies outside the range. Only the
            // vertical panel counts here.
            if (edge && f.ElevatorPanel && f.ElevatorPanel->ElevatorStops)
                for (const auto& stop : *f.ElevatorPanel->ElevatorStops)
                    if (stop && stop->coordinates && tower.contains(*stop->coordinates))
                        out.push_back(*stop->coordinates);
            // A machine without a usable stop still leaves its own cell.
            if (out.size() == before) out.push_back(Coordinates(j, x, z));
        }
    return out;
}

std::vector<Coordinates> cellsToDraw(const Tower& tower, FloorRange range) {
    std::vector<Coordinates> out;
    const FloorRange r = clampToTower(range, tower.Y);
    for (std::int32_t j = r.minY; j < r.maxY; ++j) {
        std::vector<Coordinates> floor = cellsToDrawOnFloor(tower, r, j);
        out.insert(out.end(), floor.begin(), floor.end());
    }
    return out;
}

bool cellPlacesPieces(const Field& field) {
    return field.Road == 1 || !field.SpecialFunction.isAllFunctionFalse() || !field.ObjectsToDraw.empty();
}

bool placedOnItsOwn(std::string_view name, bool startOrEndCell) {
    if (startOrEndCell) return true;
    return std::find(NotPlacedInPlainCells.begin(), NotPlacedInPlainCells.end(), name) == NotPlacedInPlainCells.end();
}

bool mayCarryHint(std::string_view name) { return name != pieces::Gift && name != pieces::GiftSpecial; }

std::optional<Vector3s> ladderTurn(const Field& field) {
    std::optional<Vector3s> turn;
    if (isStartOrEnd(field) || !cellPlacesPieces(field)) return turn;
    // There is no break, so the last ladder in the list wins. The early return above leaves start
    // and end cells without a turn.
    for (const ObjectToDraw& piece : field.ObjectsToDraw)
        if (piece.Name == pieces::Drabina) turn = piece.Rotate;
    return turn;
}

MarkerChoice rangeMarkerFor(const Tower& tower, const Coordinates& cell) {
    const Field& f = tower.at(cell);
    // Stairs are tested before the ladder, so a cell flagged as both gets the stairs marker.
    if (f.SpecialFunction.isStairs) return MarkerChoice{"inRangeStairs", false};
    if (!f.SpecialFunction.drabina) return MarkerChoice{"inRange", false};
    const Coordinates above(cell.Y + 1, cell.X, cell.Z), below(cell.Y - 1, cell.X, cell.Z);
    // A ladder cell needs a transit cell above it and must lie below the top two floors; in a
    // 10-floor tower, floors 8 and 9 get the plain marker. Past this test, a transit cell below
    // means the ladder runs on downwards and the marker turns with it, while the foot takes the
    // stairs marker.
    if (!transitAt(tower, above) || cell.Y >= tower.Y - 2) return MarkerChoice{"inRange", false};
    if (transitAt(tower, below)) return MarkerChoice{"inRangeDrabina", true};
    return MarkerChoice{"inRangeStairs", false};
}

std::string_view hintMarkerFor(const Field& field) { return field.SpecialFunction.isStairs ? "hintStairs1" : "hint1"; }

bool getsMarkers(const Field& field) { return field.isTransit && field.draw; }

bool firstPointHereVisited(const std::vector<TopPoint>& points, const Coordinates& cell) {
    for (const TopPoint& p : points)
        if (p.coordonates && *p.coordonates == cell) return p.iWasHere;
    return false;
}

std::size_t PlantListSizes::of(std::int32_t list) const {
    switch (list) {
        case 0:
        case 1: return flowers;
        case 2: return c2;
        case 3: return c3;
        case 4: return c4;
        case 5: return c5;
        // A size of 0 makes every index fall outside an unknown list.
        default: return 0;
    }
}

PlantListSizes sizesOf(const DecorationCatalogue& c) {
    return PlantListSizes{c.listOfdraw.size(), c.listOfdrawC_2.size(), c.listOfdrawC_3.size(), c.listOfdrawC_4.size(),
                          c.listOfdrawC_5.size()};
}

std::optional<PlantSlot> plantSlot(std::int32_t matrix, std::int32_t nr, const PlantListSizes& sizes) {
    const bool knownList = matrix >= 0 && matrix <= 5;
    if (knownList && nr >= 0 && static_cast<std::size_t>(nr) < sizes.of(matrix))
        return PlantSlot{std::max(matrix, 1), static_cast<std::size_t>(nr)};
    if (sizes.flowers == 0) return std::nullopt;
    return PlantSlot{1, 0};
}

std::int32_t choiceEntry(const std::vector<std::int32_t>& choice, std::size_t i) {
    return i < choice.size() ? choice[i] : -1;
}

ElevatorStop* defaultStop(const ElevatorControlRef& machine) {
    if (!machine || !machine->ElevatorStops) return nullptr;
    const std::int32_t index = machine->defaultNrInElevatorStops;
    if (index < 0 || static_cast<std::size_t>(index) >= machine->ElevatorStops->size()) return nullptr;
    // The pointer is borrowed: the stop list keeps ownership, so it must not be deleted or kept
    // past the stop's life. It is null when the entry itself is empty.
    return (*machine->ElevatorStops)[static_cast<std::size_t>(index)].get();
}

ElevatorStop* trapdoorStop(const Tower& tower, const Field& field) {
    if (!field.ElevatorPanel || !field.ElevatorPanel->DefaultPositionCoordinates) return nullptr;
    const Coordinates& home = *field.ElevatorPanel->DefaultPositionCoordinates;
    if (!tower.contains(home)) return nullptr;
    // The cell's own panel only supplies the home position; the stop comes from whatever vertical
    // machine the home cell holds, and is null if it holds none.
    return defaultStop(tower.at(home).ElevatorPanel);
}

void forgetSceneObjects(Tower& tower) {
    tower.heroObject = NoSceneObject;
    for (std::int32_t y = 0; y < tower.Y; ++y)
        for (std::int32_t x = 0; x < tower.X; ++x)
            for (std::int32_t z = 0; z < tower.Z; ++z) {
                Field& f = tower.TowerMatrix(y, x, z);
                // releasableCell refuses cells with isRangeSet, so a flag left over from the old
                // scene would keep a cell from being released.
                f.isDrawed = f.isRangeSet = false;
                f.flowerObject = f.flowerObject2 = f.gift = f.magnes = f.range = f.hint = NoSceneObject;
                forgetStops(f.ElevatorPanel);
                forgetStops(f.HorizontalPanel);
            }
    // The tower's lists are walked as well, so that a machine no cell holds is cleared too.
    for (const auto* list : {&tower.DefaultElevatorStarts, &tower.StationaryElevators, &tower.HorizontalElevators,
                             &tower.ElevatorControls})
        for (const ElevatorControlRef& control : *list) forgetStops(control);
}

std::size_t cellIndex(const Tower& tower, const Coordinates& cell) {
    // In a tower with X = 4 and Z = 5, floor 2, x 1, z 3 gives (2 * 4 + 1) * 5 + 3 = 48.
    // DrawTower::restoreMachineCells undoes this by division and remainder, so both must change
    // together. The cell must lie inside the tower.
    return (std::size_t(cell.Y) * std::size_t(tower.X) + std::size_t(cell.X)) * std::size_t(tower.Z) +
           std::size_t(cell.Z);
}

std::unordered_map<std::size_t, FloorRange> machineSpans(const Tower& tower) {
    std::unordered_map<std::size_t, FloorRange> spans;
    const auto cellsOf = [&](const ElevatorControl& machine) {
        std::vector<Coordinates> cells;
        for (const CoordinatesRef& cell : {machine.ElevatorControlCoordinates, machine.DefaultPositionCoordinates})
            if (cell && tower.contains(*cell)) cells.push_back(*cell);
        if (machine.ElevatorStops)
            for (const auto& stop : *machine.ElevatorStops)
                if (stop && stop->coordinates && tower.contains(*stop->coordinates)) cells.push_back(*stop->coordinates);
        return cells;
    };
    const auto hold = [&](const ElevatorControlRef& machine, const Coordinates& own) {
        if (!machine) return;
        std::vector<Coordinates> cells = cellsOf(*machine);
        // The holding cell is added because the machine's own record need not name it.
        cells.push_back(own);
        FloorRange span{own.Y, own.Y + 1};
        for (const Coordinates& c : cells) span = FloorRange{std::min(span.minY, c.Y), std::max(span.maxY, c.Y + 1)};
        for (const Coordinates& c : cells) {
            // A cell already filed keeps its entry and is widened to cover both spans. This serves
            // cells shared by two machines, and makes it harmless to meet one machine again
            // through another of its cells.
            auto [it, fresh] = spans.try_emplace(cellIndex(tower, c), span);
            if (!fresh) it->second = FloorRange{std::min(it->second.minY, span.minY), std::max(it->second.maxY, span.maxY)};
        }
    };
    for (std::int32_t y = 0; y < tower.Y; ++y)
        for (std::int32_t x = 0; x < tower.X; ++x)
            for (std::int32_t z = 0; z < tower.Z; ++z) {
                const Field& f = tower.TowerMatrix(y, x, z);
                hold(f.ElevatorPanel, Coordinates(y, x, z));
                hold(f.HorizontalPanel, Coordinates(y, x, z));
            }
    return spans;
}

// Unlike other ranges, both ends are included here. A machine on floors 3 to 9 has span {3, 10}
// and gives {2, 10}, where 10 is already the floor above its highest.
FloorRange machineViewFloors(FloorRange span) { return FloorRange{span.minY - 1, span.maxY}; }

bool releasableCell(const Field& field) {
    // The pieces that look the same whenever they are placed from the cell's record.
    static constexpr std::array<std::string_view, 16> StaticPieces{
        pieces::cube,         pieces::flatGround, pieces::Stairs,      pieces::StairsAngular,
        pieces::RewerseStairsAngular, pieces::Gift, pieces::GiftSpecial, pieces::Drabina,
        pieces::Drabina4ways, pieces::Stop,       pieces::Basen,       pieces::Water,
        pieces::WaterOnly,    pieces::WaterInBasen, pieces::WaterStart, pieces::WaterEffect};
    if (isStartOrEnd(field) || field.isRangeSet) return false;
    // One piece with a parent or a name outside the list keeps the whole cell. An empty list
    // passes, so a cell without pieces may be released.
    return std::all_of(field.ObjectsToDraw.begin(), field.ObjectsToDraw.end(), [](const ObjectToDraw& piece) {
        return !piece.Parent &&
               std::find(StaticPieces.begin(), StaticPieces.end(), piece.Name) != StaticPieces.end();
    });
}

}  // namespace game

// The level builder's drawing rules as plain functions over the tower: the
// floors drawn when a level starts and the window that follows the hero,
// which floors form a group and which pieces it gathers, which cells a
// range of floors draws, which pieces a cell places on its own, the range
// and hint markers of a cell, and where a plant choice points in the
// catalogue. The scene side only applies the answers. No engine here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "construction/Decoration.h"
#include "model/Tower.h"

namespace game {

// Floors minY (included) to maxY (excluded).
struct FloorRange {
    std::int32_t minY = 0;
    std::int32_t maxY = 0;

    bool empty() const { return minY >= maxY; }
    bool operator==(const FloorRange&) const = default;
};

// The range clamped to the tower's floors 0 .. floorCount.
FloorRange clampToTower(FloorRange range, std::int32_t floorCount);

// The floors drawn when a level starts: floorsPerGroup floors below and above the hero.
FloorRange startFloorRange(std::int32_t heroFloor, std::int32_t floorsPerGroup, std::int32_t floorCount);

// A value rounded down to an int, clamped to [lo, hi] first; NaN counts as 0.
std::int32_t floorToIntClamped(double value, std::int32_t lo, std::int32_t hi);

// How many floors the window reaches above and below the hero: the floors
// half the screen shows, plus six. Without a usable measure (no main camera
// at the start, so pixelsPerFloor is 0) the window keeps the start's reach
// of floorsPerGroup floors.
std::int32_t windowReach(std::int32_t screenHeight, float pixelsPerFloor, std::int32_t floorsPerGroup);

// The wanted floor window around the hero (both ends are floor numbers; the
// upper one doubles as the exclusive end when the window is drawn).
FloorRange floorWindow(float heroHeight, std::int32_t screenHeight, float pixelsPerFloor, std::int32_t floorsPerGroup,
                       std::int32_t floorCount);

// The parts of the wanted window outside the drawn range: below it, then above it.
std::vector<FloorRange> floorsToAdd(FloorRange drawn, FloorRange wanted);

// The floors of `wanted` not yet placed: `placed` holds one flag per floor of
// the tower (a shorter list counts the missing floors as unplaced).
std::vector<FloorRange> unplacedFloors(FloorRange wanted, const std::vector<bool>& placed);

// A floor's group (0 when floorsPerGroup is not positive) and the group's floors.
std::int32_t groupOf(std::int32_t floor, std::int32_t floorsPerGroup);
FloorRange groupFloors(std::int32_t group, std::int32_t floorsPerGroup, std::int32_t floorCount);

// The templates a group piece is made from.
enum class GroupTemplate {
    Cube, flatGround, Stairs, StairsAngular, RewerseStairsAngular, drabina, Arrow, Basen, WaterStart, MagnesPsymbol
};

// The template of a grouped piece's name; Cube for any other name.
GroupTemplate switchTemplate(std::string_view name);
// The static pieces that go into a group's road part.
bool goesIntoGroup(std::string_view name);

// One piece of a group: a brick, or a road piece of the cell's list.
struct GroupPiece {
    GroupTemplate shape = GroupTemplate::Cube;
    bool brick = false;      // into the brick part, else the road part
    Coordinates cell;        // the real cell; the scene side lowers it by the group's base
    Vector3s rotation;       // the piece's own turn (none for bricks)
};

// Every piece of group `group`, in floor, x, z order and list order per cell.
std::vector<GroupPiece> groupPieces(const Tower& tower, std::int32_t group, std::int32_t floorsPerGroup);

// The cells a floor range draws, in drawing order: floor by floor, x then z;
// a cell with a vertical machine on the first or last floor of the range
// stands for every stop of its machine, so a machine crossing the edge is
// drawn whole. Cells may repeat (drawing one is idempotent).
std::vector<Coordinates> cellsToDraw(const Tower& tower, FloorRange range);
// The same for floor j of the range only.
std::vector<Coordinates> cellsToDrawOnFloor(const Tower& tower, FloorRange range, std::int32_t j);

// Whether a cell's list is walked at all (a plain cell with no list is not).
bool cellPlacesPieces(const Field& field);
// Whether a piece is placed as an object of its own: every piece of a start
// or end cell, and in other cells every piece but the grouped and water ones.
bool placedOnItsOwn(std::string_view name, bool startOrEndCell);
// Whether a free piece may carry the cell's hint marker: not a gift, which
// is hidden once its point is visited and would hide the hint with it.
bool mayCarryHint(std::string_view name);
// The turn of the cell's last ladder piece that was left to the group,
// which the range marker takes.
std::optional<Vector3s> ladderTurn(const Field& field);

struct MarkerChoice {
    std::string_view name;      // the template, without "Prefabs/"
    bool turnedLikeLadder = false;
};

// The range marker of a transit, drawn cell, and its hint marker.
MarkerChoice rangeMarkerFor(const Tower& tower, const Coordinates& cell);
std::string_view hintMarkerFor(const Field& field);
// Markers go to transit, drawn cells only.
bool getsMarkers(const Field& field);

// The first point in the list at this cell has been visited.
bool firstPointHereVisited(const std::vector<TopPoint>& points, const Coordinates& cell);

// Where a plant choice points: list number 1 to 5 (1 is the flower list)
// and the index in that list.
struct PlantSlot {
    std::int32_t list = 1;
    std::size_t index = 0;
    bool operator==(const PlantSlot&) const = default;
};

struct PlantListSizes {
    std::size_t flowers = 0;  // listOfdraw
    std::size_t c2 = 0, c3 = 0, c4 = 0, c5 = 0;

    std::size_t of(std::int32_t list) const;
};
PlantListSizes sizesOf(const DecorationCatalogue& catalogue);

// Entry nr of list `matrix`; any choice that names no entry (a list number
// outside 0 to 5, an index outside its list) falls back to the first flower.
// Empty when even the flower list is empty.
std::optional<PlantSlot> plantSlot(std::int32_t matrix, std::int32_t nr, const PlantListSizes& sizes);
// Entry i of a stored choice; -1 (an unknown list, hence the fallback) when missing.
std::int32_t choiceEntry(const std::vector<std::int32_t>& choice, std::size_t i);

// A machine's default stop (where its cabin rests), or null.
ElevatorStop* defaultStop(const ElevatorControlRef& machine);
// The stop that a trapdoor piece of this cell belongs to: the default stop
// of the machine held by the cell at the machine's default position.
ElevatorStop* trapdoorStop(const Tower& tower, const Field& field);

// --- releasing floors the view has left -------------------------------------
// A floor group stays built this long after it was last in view (game
// seconds), so a hero walking back and forth near a group's edge never
// makes it rebuild; past it, its merged meshes and its plain cells' pieces
// are released and made again from the tower when the view comes back.
inline constexpr double GroupReleaseDelaySeconds = 10.0;

// A cell's index (floor, x, z order).
std::size_t cellIndex(const Tower& tower, const Coordinates& cell);
// For every cell a machine holds (its control cell, its default cell and
// each stop), the floors its machines reach, stop to stop: a machine's
// pieces are drawn while the window meets any of it, so its cells may only
// go while the window is clear of the whole machine.
std::unordered_map<std::size_t, FloorRange> machineSpans(const Tower& tower);
// Whether a drawn cell's pieces may be released and placed again later with
// the same look: no start or end, no range marker showing, and only static
// pieces (a visited gift is drawn from the points record again; a cabin,
// trapdoor or magnet keeps state of its own and stays).
bool releasableCell(const Field& field);
// The floors over which a machine spanning `span` is drawn (a stop below its
// lowest to one above its highest, both included, as its pieces are culled).
FloorRange machineViewFloors(FloorRange span);

// Forgets every scene object the cells and machines name and marks every
// cell undrawn, for a tower that outlived the scene it was drawn in.
void forgetSceneObjects(Tower& tower);

}  // namespace game

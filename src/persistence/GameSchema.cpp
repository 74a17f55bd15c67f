// The stored members of every game record (see the header).
#include "persistence/GameSchema.h"

#include <array>

namespace game::schema {

// Describes each record class of the save files: its name, its members in stored order and their
// declared types. membersOf is the one source of the member lists; members(r) keeps a table of
// them for our own library, and the overload with a library name builds a fresh list for another
// one. className, element and classType turn a Record into the names and types that lists, arrays
// and class members need. The tables are indexed by the enum's value and made at first use.
const char* const kGameLibrary = "TowerGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

namespace {

using nrbf::Member;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
namespace dn = nrbf::dotnet;

TypeInfo i32() { return TypeInfo::primitiveOf(PrimitiveType::Int32); }
TypeInfo b() { return TypeInfo::primitiveOf(PrimitiveType::Boolean); }
TypeInfo f32() { return TypeInfo::primitiveOf(PrimitiveType::Single); }
TypeInfo str() { return TypeInfo::string(); }
TypeInfo dict() { return dn::dictionaryStringBoolType(); }
// A one-dimensional Int32 array.
TypeInfo ints() { return dn::arrayType(dn::ElementType::ofPrimitive(PrimitiveType::Int32), 1); }

// Builds the list anew on each call. `library` goes into every nested class, list, array and stack
// type, so the types of one list agree on where the game classes live.
std::vector<Member> membersOf(Record r, const std::string& library) {
    // Used where a class is an argument of another type: the element of a list, array or stack.
    const auto elementOf = [&](Record e) { return dn::ElementType::ofClass(className(e), library); };
    // Used where a member holds the record itself.
    const auto cls = [&](Record e) { return TypeInfo::classIn(className(e), library); };
    const auto listOf = [&](Record e) { return dn::listType(elementOf(e)); };
    // The order inside each list is the stored order, and the names are matched letter by letter
    // by the reader. Spellings such as "nirestWaterPool", "SourceNnumber" and "coordonates" are
    // therefore part of the format; correcting one would make existing files unreadable.
    switch (r) {
        case Record::Coordinates: return {{"X", i32()}, {"Y", i32()}, {"Z", i32()}};
        // Lower case here but upper case in Coordinates: the two are not interchangeable, as names
        // are compared with their case.
        case Record::Vector3s: return {{"x", f32()}, {"y", f32()}, {"z", f32()}};
        case Record::ObjectToDraw: return {{"Parent", str()}, {"Name", str()}, {"Rotate", cls(Record::Vector3s)}};
        case Record::ElevatorStop:
            return {{"elevatorType", str()}, {"floorNr", i32()}, {"coordinates", cls(Record::Coordinates)},
                    {"up", b()}, {"down", b()}};
        case Record::ElevatorControl:
            return {{"onTarget", b()}, {"stopY", i32()}, {"isstopY", b()}, {"thisNrInElevatorStops", i32()},
                    {"defaultNrInElevatorStops", i32()}, {"nirestWaterPool", cls(Record::Coordinates)},
                    {"ElevatorControlCoordinates", cls(Record::Coordinates)},
                    {"DefaultPositionCoordinates", cls(Record::Coordinates)},
                    {"ElevatorStops", listOf(Record::ElevatorStop)}};
        case Record::Function:
            // "ElevatorStop" is a Boolean member here, unrelated to the record class of the same
            // name.
            return {{"isNearToElevatorStop", b()}, {"funcRiverStart", b()}, {"funcRiverEnd", b()},
                    {"ShortSTARTelevator", b()}, {"ShortSTARTCoordinatesElevator", cls(Record::Coordinates)},
                    {"ShortENDelevator", b()}, {"ShortENDCoordinatesElevator", cls(Record::Coordinates)},
                    {"ShortSTARTplatform", b()}, {"ShortSTARTCoordinatesPlatform", cls(Record::Coordinates)},
                    {"ShortENDPlatform", b()}, {"ShortENDCoordinatesPlatform", cls(Record::Coordinates)},
                    {"isStairs", b()}, {"drabina", b()}, {"ElevatorRoad", b()}, {"ElevatorStop", b()},
                    {"ElevatorStopWidmo", b()}, {"SHORT", b()}, {"BRICK", b()}, {"TOP", b()}, {"END", b()},
                    {"START", b()}};
        case Record::Field:
            // Both panels have the same class, and so do both flower arrays; only the member names
            // tell them apart.
            return {{"draw", b()}, {"ElevatorPanel", cls(Record::ElevatorControl)},
                    {"HorizontalPanel", cls(Record::ElevatorControl)}, {"ObjectsToDraw", listOf(Record::ObjectToDraw)},
                    {"Forbiddenzone", b()}, {"SpecialFunction", cls(Record::Function)}, {"Road", i32()},
                    {"isTransit", b()}, {"Number", i32()}, {"SourceNnumber", i32()}, {"CorrectWay", i32()},
                    {"VisibleFrom", dict()}, {"flower", ints()}, {"flower2", ints()}};
        case Record::TopPoint: return {{"coordonates", cls(Record::Coordinates)}, {"iWasHere", b()}};
        case Record::ShortcutWay:
            return {{"Road", b()}, {"Correct", b()}, {"WayLong", i32()}, {"From", cls(Record::Coordinates)},
                    {"To", cls(Record::Coordinates)}, {"NumFrom", i32()}, {"NumTo", i32()}};
        case Record::LongestRoad: return {{"Where", cls(Record::Coordinates)}, {"Number", i32()}};
        case Record::CoverItem:
            return {{"Coordinates", cls(Record::Coordinates)}, {"VisibleFromKey", str()}, {"From", str()}};
        // Cover is a list of records, while the steps themselves are held by Tower's "stos" stack.
        case Record::Step: return {{"Coordinates", cls(Record::Coordinates)}, {"Cover", listOf(Record::CoverItem)}};
        case Record::mainSave:
            return {{"lastAddNrEND", i32()},   {"LastHintNrEND", i32()},   {"lastAddNrPOINT", i32()},
                    {"LastHintNrPOINT", i32()}, {"lastAddNrSPECIAL", i32()}, {"LastHintNrSPECIAL", i32()},
                    {"targetsALL", i32()},     {"targetsVisited", i32()},  {"specialsALL", i32()},
                    {"specialsVisited", i32()}, {"heroVisibleFrom", dict()}};
        case Record::Tower:
            // The size members X, Z and Y are stored apart from TowerMatrix, whose own lengths
            // have to agree with them when a tower is read.
            return {{"MainSave", cls(Record::mainSave)},
                    {"heroPosition", cls(Record::Coordinates)},
                    {"DefaultElevatorStarts", listOf(Record::ElevatorControl)},
                    {"StationaryElevators", listOf(Record::ElevatorControl)},
                    {"HorizontalElevators", listOf(Record::ElevatorControl)},
                    {"ElevatorControls", listOf(Record::ElevatorControl)},
                    {"OuterWalls", b()},
                    {"X", i32()},
                    {"Z", i32()},
                    {"Y", i32()},
                    {"Start", cls(Record::Coordinates)},
                    {"End", cls(Record::Coordinates)},
                    {"TopList", listOf(Record::Coordinates)},
                    {"topTargetPoints", listOf(Record::TopPoint)},
                    {"topSpecialPoints", listOf(Record::TopPoint)},
                    {"ShortcutWays", listOf(Record::ShortcutWay)},
                    {"LongestRoad", cls(Record::LongestRoad)},
                    {"MoreTurns", b()},
                    {"visibleFromDirections", i32()},
                    {"TowerMatrix", dn::arrayType(elementOf(Record::Field), 3)},
                    {"zone", i32()},
                    {"tueShortMinLength", i32()},
                    {"falseShortMinLength", i32()},
                    {"stos", dn::stackType(elementOf(Record::Step))},
                    {"ifPopThenTop", b()}};
        case Record::pointsSave:
            return {{"topTargetPoints", listOf(Record::TopPoint)}, {"topSpecialPoints", listOf(Record::TopPoint)},
                    {"targetsALL", i32()}, {"targetsVisited", i32()}, {"specialsALL", i32()},
                    {"specialsVisited", i32()}};
        case Record::heroSave:
            return {{"hp", cls(Record::Coordinates)}, {"heroVisibleFrom", dict()}, {"loadNextLevel", b()},
                    {"reloadLevel", b()}, {"newGame", b()}, {"currentLevel", i32()}};
    }
    // Reached only for a number that is not an enumerator; it has no members.
    return {};
}

}  // namespace

// The argument must be a real enumerator, since it is used as an index without a check.
const char* className(Record r) {
    // The order must follow the Record enum: Field has the value 6 and so takes the seventh name.
    // A new enumerator needs its name at the same place. With a name too few the array still
    // compiles, and its last entry is a null pointer.
    static constexpr std::array<const char*, RecordCount> names{
        "Coordinates", "Vector3s",  "ObjectToDraw", "ElevatorStop", "ElevatorControl", "Function",
        "Field",       "TopPoint",  "ShortcutWay",  "LongestRoad",  "CoverItem",       "Step",
        "mainSave",    "Tower",     "pointsSave",   "heroSave"};
    return names[static_cast<std::size_t>(r)];
}

// The reference stays valid for the rest of the program, so callers may keep it.
const std::vector<Member>& members(Record r) {
    // The first call fills the table for all records, and the language makes that initialisation
    // happen once even with several threads.
    static const auto all = [] {
        // Sized by RecordCount, which is computed from heroSave; an enumerator placed after
        // heroSave would fall outside this table.
        std::array<std::vector<Member>, RecordCount> table;
        for (std::size_t i = 0; i < RecordCount; ++i) table[i] = membersOf(static_cast<Record>(i), kGameLibrary);
        return table;
    }();
    return all[static_cast<std::size_t>(r)];
}

// Returns a list of its own, not a view of the table above, even when `library` is kGameLibrary.
// For repeated use with our own library, members(r) is cheaper.
std::vector<Member> members(Record r, const std::string& library) { return membersOf(r, library); }

// Made once: building the qualified names anew for every list would cost
// more than the rest of a cell's record.
const nrbf::dotnet::ElementType& element(Record r) {
    static const auto all = [] {
        // Filled in enum order, so that the position equals the enumerator's value.
        std::vector<dn::ElementType> table;
        for (std::size_t i = 0; i < RecordCount; ++i)
            table.push_back(dn::ElementType::ofClass(className(static_cast<Record>(i)), kGameLibrary));
        return table;
    }();
    return all[static_cast<std::size_t>(r)];
}

// Unlike element, this is built on each call.
TypeInfo classType(Record r) { return TypeInfo::classIn(className(r), kGameLibrary); }

}  // namespace game::schema

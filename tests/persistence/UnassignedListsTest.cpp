// List members stored as null, as .NET writes a list field never assigned
// (a walk step's Cover, say), read as empty lists; everything else about the
// record reads as before. A null where a record or a list entry must be, a
// null member declared as something else and a present value of another
// kind are still refused. Graphs are changed in memory, written with our
// writer and read back, so this holds without the .NET peer.
#include <gtest/gtest.h>

#include <functional>

#include "SavedLevel.h"
#include "TowerCompare.h"
#include "nrbf/DotNet.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "persistence/GameSchema.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"

namespace game {
namespace {

using nrbf::Value;

// Builds object graphs from towers and points records, sets single members to null or to a value
// of another kind, and sends them through the nrbf writer and reader before the record readers see
// them. Accepted changes are checked against a second tower with the same lists cleared, refused
// ones against the exact error text. The small helpers find objects inside a graph and change it
// in place, so each change must come before the graph is written.
const char* const TowerLists[] = {"DefaultElevatorStarts", "StationaryElevators", "HorizontalElevators",
                                  "ElevatorControls",      "TopList",             "topTargetPoints",
                                  "topSpecialPoints",      "ShortcutWays"};

nrbf::Object* objectAt(const Value& v) { return nrbf::asObject(v); }
nrbf::Object* rootOf(nrbf::Graph& g) { return objectAt(Value::node(g.root())); }
// Entry 0 of a .NET stack's _array is its bottom, while the first test clears Cover on top(); both
// are the same step only when the stack holds one.
nrbf::Object* firstStep(nrbf::Graph& g) {
    return objectAt(nrbf::asArray(objectAt(rootOf(g)->get("stos"))->get("_array"))->get(0));
}
nrbf::Array* cells(nrbf::Graph& g) { return nrbf::asArray(rootOf(g)->get("TowerMatrix")); }

// The graph written and read again, as a file would be.
nrbf::ReadResult throughBytes(const nrbf::Graph& g) {
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void; after a failure
    // the result is still returned and the caller goes on.
    const nrbf::WriteResult written = nrbf::writeGraph(g);
    EXPECT_TRUE(written.ok) << written.error;
    nrbf::ReadResult read = nrbf::readGraph(written.bytes);
    EXPECT_TRUE(read.ok) << read.error;
    return read;
}

// The cell at a flat index of TowerMatrix (floor, x, z; z fastest).
Field& cellAt(Tower& t, std::size_t i) {
    // With X = 4 and Z = 3, index 17 gives floor 17 / 12 = 1, x = 17 / 3 % 4 = 1 and z = 17 % 3 =
    // 2; back again, 1 * 12 + 1 * 3 + 2 = 17.
    const auto z = static_cast<std::size_t>(t.Z), x = static_cast<std::size_t>(t.X);
    return t.TowerMatrix(static_cast<std::int32_t>(i / (x * z)), static_cast<std::int32_t>(i / z % x),
                         static_cast<std::int32_t>(i % z));
}

// The flat index of the first cell with pieces.
std::size_t firstCellWithPieces(Tower& t) {
    for (std::size_t i = 0; i < t.TowerMatrix.size(); ++i)
        if (!cellAt(t, i).ObjectsToDraw.empty()) return i;
    // The test is already marked failed here; index 0 just lets the caller run on with a valid
    // number.
    ADD_FAILURE() << "no cell has pieces";
    return 0;
}

TEST(UnassignedLists, NullListsOfTheTowerAndThePointsReadAsEmpty) {
    auto saved = testing::savedLevel(20, 5);
    // A list that was empty from the start would read as empty whatever the reader did with null,
    // so these must have entries first.
    ASSERT_FALSE(saved->DefaultElevatorStarts.empty() || saved->TopList.empty() || saved->topTargetPoints.empty() ||
                 saved->ShortcutWays.empty());
    // The same flat index picks the cell in the graph's array and, through cellAt, in the expected
    // tower.
    const std::size_t cell = firstCellWithPieces(*saved);

    nrbf::Graph g = towerGraph(*saved);
    // A set that reports false ends the test, so an unchanged graph cannot pass for a changed one.
    for (const char* name : TowerLists) ASSERT_TRUE(rootOf(g)->set(name, Value::null())) << name;
    ASSERT_TRUE(objectAt(cells(g)->get(cell))->set("ObjectsToDraw", Value::null()));
    ASSERT_TRUE(firstStep(g)->set("Cover", Value::null()));
    const nrbf::ReadResult bytes = throughBytes(g);
    const auto read = readTowerRecord(bytes.graph.root());
    ASSERT_TRUE(read.ok) << read.error;

    // What was saved, less the lists that were stored as null.
    auto expected = testing::savedLevel(20, 5);
    // The comparison relies on savedLevel giving an equal tower for the same arguments; the clears
    // below must mirror the members set to null above, one for one.
    expected->DefaultElevatorStarts.clear();
    expected->StationaryElevators.clear();
    expected->HorizontalElevators.clear();
    expected->ElevatorControls.clear();
    expected->TopList.clear();
    expected->topTargetPoints.clear();
    expected->topSpecialPoints.clear();
    expected->ShortcutWays.clear();
    cellAt(*expected, cell).ObjectsToDraw.clear();
    TowerPrivateAccess::stos(*expected).top().Cover.clear();
    testing::TowerCompare compare;
    EXPECT_TRUE(compare.towers(*expected, *read.record)) << compare.difference;
    // The step itself must survive with its other members when its Cover is null.
    EXPECT_EQ(TowerPrivateAccess::stos(*read.record).top().Coordinates, Coordinates(0, 1, 2));

    pointsSave points;
    // One entry in each list, so that an empty result can come only from the null stored below.
    points.topTargetPoints.emplace_back(shareCopy(Coordinates(1, 2, 3)));
    points.topSpecialPoints.emplace_back(shareCopy(Coordinates(4, 5, 6)));
    points.targetsALL = 3;
    points.specialsVisited = 2;
    nrbf::Graph p = pointsGraph(points);
    ASSERT_TRUE(rootOf(p)->set("topTargetPoints", Value::null()) && rootOf(p)->set("topSpecialPoints", Value::null()));
    const nrbf::ReadResult pointBytes = throughBytes(p);
    const auto pointsRead = readPointsRecord(pointBytes.graph.root());
    ASSERT_TRUE(pointsRead.ok) << pointsRead.error;
    EXPECT_TRUE(pointsRead.record.topTargetPoints.empty() && pointsRead.record.topSpecialPoints.empty());
    EXPECT_EQ(pointsRead.record.targetsALL, 3);
    EXPECT_EQ(pointsRead.record.specialsVisited, 2);
}

TEST(UnassignedLists, NullRecordsNullEntriesAndValuesOfAnotherKindAreStillRefused) {
    auto tower = testing::savedLevel(3, 6);
    // The null entry case below overwrites entry 0 of this list, so there has to be one.
    ASSERT_FALSE(tower->TopList.empty());
    const std::size_t cell = firstCellWithPieces(*tower);
    // apply makes one change and returns whether it took; error is the full text the reader must
    // give, not a part of it.
    struct Case {
        const char* change;
        std::function<bool(nrbf::Graph&)> apply;
        const char* error;
    };
    // _items is the backing array of a .NET List and may have spare slots past the list's size, so
    // a change counts as an entry only at an index in use; 0 is one when the list is not empty.
    const auto listItems = [](nrbf::Object* list) { return nrbf::asArray(list->get("_items")); };
    // First come values of the wrong kind where a list belongs, then null entries inside lists,
    // then null members that are not lists. A null stack is refused too, although a null list is
    // accepted.
    const std::vector<Case> cases = {
        {"Cover holds a text", [](nrbf::Graph& g) { return firstStep(g)->set("Cover", Value::node(g.string("x"))); },
         "Step.Cover is not a List"},
        {"TopList holds a cell", [](nrbf::Graph& g) { return rootOf(g)->set("TopList", rootOf(g)->get("Start")); },
         "Tower.TopList is not a List"},
        {"a null TopList entry",
         [&](nrbf::Graph& g) { return listItems(objectAt(rootOf(g)->get("TopList")))->set(0, Value::null()); },
         "a TopList entry is missing (null)"},
        {"a null piece",
         [&](nrbf::Graph& g) {
             return listItems(objectAt(objectAt(cells(g)->get(cell))->get("ObjectsToDraw")))->set(0, Value::null());
         },
         "an ObjectsToDraw entry is missing (null)"},
        {"a null stack", [](nrbf::Graph& g) { return rootOf(g)->set("stos", Value::null()); }, "Tower.stos is not a Stack"},
        {"a null MainSave", [](nrbf::Graph& g) { return rootOf(g)->set("MainSave", Value::null()); },
         "Tower.MainSave is missing (null)"},
        {"a null LongestRoad", [](nrbf::Graph& g) { return rootOf(g)->set("LongestRoad", Value::null()); },
         "Tower.LongestRoad is missing (null)"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh graph of the same tower, so changes do not add up.
        nrbf::Graph g = towerGraph(*tower);
        ASSERT_TRUE(c.apply(g)) << c.change;
        // throughBytes expects both writing and reading to succeed, so the refusal has to come
        // from readTowerRecord and not from the nrbf layer.
        const nrbf::ReadResult bytes = throughBytes(g);
        const auto read = readTowerRecord(bytes.graph.root());
        EXPECT_FALSE(read.ok) << c.change;
        EXPECT_EQ(read.error, c.error) << c.change;
    }
}

// A pointsSave whose topTargetPoints member is declared as `declared` and
// stored as null; topSpecialPoints is left out when `withSpecials` is false.
std::vector<std::uint8_t> pointsWithNullTargets(const nrbf::TypeInfo& declared, bool withSpecials = true) {
    std::vector<nrbf::Member> members = schema::members(schema::Record::pointsSave);
    // Relies on the schema's order: topTargetPoints is member 0 and topSpecialPoints member 1. The
    // vector is a copy, so the schema itself stays as it is.
    members[0].type = declared;
    if (!withSpecials) members.erase(members.begin() + 1);
    nrbf::Graph g;
    nrbf::Object* o = g.object(g.layout("pointsSave", schema::kGameLibrary, members));
    if (withSpecials) {
        nrbf::dotnet::Builder b(g);
        // An empty list, not null, so that topTargetPoints is the one list member in question;
        // that one is left unset, which stores it as null.
        o->set("topSpecialPoints", Value::node(b.list(schema::element(schema::Record::TopPoint), {})));
    }
    for (const char* counter : {"targetsALL", "targetsVisited", "specialsALL", "specialsVisited"})
        o->set(counter, Value::int32(1));
    g.setRoot(o);
    return nrbf::writeGraph(g).bytes;
}

TEST(UnassignedLists, ANullListMustBeDeclaredAsThatList) {
    namespace dn = nrbf::dotnet;
    struct Case {
        const char* declared;
        std::vector<std::uint8_t> bytes;
        const char* error;  // empty: read as an empty list
    };
    // The stored null is the same in each case; what differs is the declared type. The exact list
    // type and plain object pass, while a list of other elements, a bare TopPoint or a TopPoint
    // from another library does not. The last case declares the targets properly but leaves out
    // topSpecialPoints: an absent member is an error where a null one is not.
    const std::vector<Case> cases = {
        {"List<TopPoint>", pointsWithNullTargets(dn::listType(schema::element(schema::Record::TopPoint))), ""},
        {"no declared type", pointsWithNullTargets(nrbf::TypeInfo::object()), ""},
        {"a text", pointsWithNullTargets(nrbf::TypeInfo::string()), "pointsSave.topTargetPoints is not a List"},
        {"List<Coordinates>", pointsWithNullTargets(dn::listType(schema::element(schema::Record::Coordinates))),
         "pointsSave.topTargetPoints is not a List"},
        {"a TopPoint", pointsWithNullTargets(schema::classType(schema::Record::TopPoint)),
         "pointsSave.topTargetPoints is not a List"},
        {"List<TopPoint> of another library",
         pointsWithNullTargets(dn::listType(dn::ElementType::ofClass("TopPoint", "Other, Version=1.0.0.0"))),
         "pointsSave.topTargetPoints is not a List"},
        {"a missing list member", pointsWithNullTargets(dn::listType(schema::element(schema::Record::TopPoint)), false),
         "pointsSave has no member topSpecialPoints"},
    };
    for (const Case& c : cases) {
        const nrbf::ReadResult bytes = nrbf::readGraph(c.bytes);
        ASSERT_TRUE(bytes.ok) << c.declared << ": " << bytes.error;
        const auto read = readPointsRecord(bytes.graph.root());
        EXPECT_EQ(read.error, c.error) << c.declared;
        // ok must agree with the error text: true exactly when no error is expected.
        EXPECT_EQ(read.ok, std::string(c.error).empty()) << c.declared;
        // Holds for refused records as well, whose list must not be left with entries.
        EXPECT_TRUE(read.record.topTargetPoints.empty()) << c.declared;
    }
}

}  // namespace
}  // namespace game

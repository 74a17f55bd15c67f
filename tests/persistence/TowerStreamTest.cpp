// The tower file's streaming writer and reader against the graph path they
// stand in for: the writer's bytes are the graph writer's for generated
// levels and for towers holding what levels rarely hold; the reader reads
// what the graph path reads, takes another program's library name, hands
// every layout it does not expect to the graph path, and never takes a
// stream the graph path refuses or reads differently, however it is
// damaged. Reading the stream in chunks, of any size and wherever they
// break a record, answers as reading it whole. Also the copy budget both
// readers keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "PieceSource.h"
#include "SavedLevel.h"
#include "TowerCompare.h"
#include "nrbf/DotNet.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "persistence/TowerConsistency.h"
#include "persistence/TowerFileCodec.h"
#include "persistence/TowerStreamReader.h"
#include "persistence/TowerStreamWriter.h"

namespace game {
namespace {

using nrbf::Value;
using Bytes = std::vector<std::uint8_t>;

Bytes graphBytes(const Tower& t) { return nrbf::writeGraph(towerGraph(t)).bytes; }
Bytes streamBytes(const Tower& t) {
    const nrbf::WriteResult written = writeTowerStream(t);
    EXPECT_TRUE(written.ok) << written.error;
    return written.bytes;
}

// The graph path's reading of the bytes: the general reader, then the
// record mapping with its consistency check.
RecordRead<std::unique_ptr<Tower>> graphRead(const Bytes& bytes) {
    nrbf::ReadResult graph = nrbf::readGraph(bytes);
    if (!graph.ok) {
        RecordRead<std::unique_ptr<Tower>> unread;
        unread.error = graph.error;
        return unread;
    }
    return readTowerRecord(graph.graph.root(), towerCopyBudget(bytes.size()));
}

// A tower of four cells holding one of everything the file can hold: a
// platform whose stop list two machines share, dead ends shared with the
// points and the hero, pieces with and without a parent, plant choices, a
// shortcut and a walk stack with a cover.
std::unique_ptr<Tower> miniature() {
    auto t = std::make_unique<Tower>(2, 2, 1, true, false, 2);
    const CoordinatesRef a = shareCopy(Coordinates(0, 0, 0)), b = shareCopy(Coordinates(1, 1, 0));
    auto stops = std::make_shared<ElevatorStopList>();
    stops->push_back(std::make_shared<ElevatorStop>(0, a, true, false, "PLATFORMstart"));
    stops->push_back(std::make_shared<ElevatorStop>(1, b, false, true, "PLATFORMend"));
    const auto machine = std::make_shared<ElevatorControl>(0, a, stops, 1, b);
    const auto other = std::make_shared<ElevatorControl>(1, b, stops, 1, b);
    t->HorizontalElevators.push_back(machine);
    t->ElevatorControls = {machine, other};
    t->TowerMatrix(0, 0, 0).HorizontalPanel = machine;
    t->TowerMatrix(1, 1, 0).ElevatorPanel = other;
    t->TopList = {a, b};
    t->topTargetPoints.emplace_back(a);
    t->topSpecialPoints.emplace_back(b);
    t->topSpecialPoints.back().iWasHere = true;
    t->heroPosition = b;
    Field& f = t->TowerMatrix(0, 1, 0);
    f.ObjectsToDraw.emplace_back("Stairs", 0.0f, 90.0f, 0.0f, std::nullopt);
    f.ObjectsToDraw.emplace_back("Drabina", 0.0f, -90.0f, 0.5f, std::string("CLICABLEarea"));
    f.flower = {1, 2};
    f.flower2 = {3, 4};
    f.VisibleFrom.set("negativeX", false);
    f.SpecialFunction.TOP = true;
    f.SpecialFunction.ShortENDCoordinatesPlatform = Coordinates(1, 1, 0);
    t->ShortcutWays.push_back({true, true, 3, Coordinates(0, 0, 0), Coordinates(1, 1, 0), 1, 4});
    t->LongestRoad.Where = a;
    t->LongestRoad.Number = 5;
    t->End = Coordinates(1, 1, 0);
    t->MainSave.targetsALL = 1;
    t->MainSave.heroVisibleFrom.set("negativeZ", false);
    TowerPrivateAccess::stos(*t).push(Step{Coordinates(0, 1, 0), {CoverItem{Coordinates(1, 0, 0), "positiveZ", "COVERED"}}});
    TowerPrivateAccess::stos(*t).push(Step{Coordinates(1, 1, 0), {}});
    return t;
}

// A played level with lists long enough for null runs of more than 255,
// a text longer than one length byte holds, a machine without a stop list
// and a deeper walk stack.
std::unique_ptr<Tower> levelWithLongLists() {
    auto t = testing::savedLevel(6, 7);
    for (std::int32_t i = 0; i < 520; ++i) t->TopList.push_back(shareCopy(Coordinates(i % t->Y, i % 7, i / 7 % 7)));
    t->StationaryElevators.push_back(std::make_shared<ElevatorControl>(0, nullptr, nullptr, 0, nullptr));
    t->TowerMatrix(0, 3, 3).ObjectsToDraw.emplace_back(std::string(300, 'w'), 1.0f, 2.0f, 3.0f, std::string("Walls"));
    for (std::int32_t i = 0; i < 5; ++i)
        TowerPrivateAccess::stos(*t).push(Step{Coordinates(i, 1, 1), {CoverItem{Coordinates(0, 1, 2), "negativeZ", "COVER"}}});
    return t;
}

struct NamedTower {
    std::string name;
    std::unique_ptr<Tower> tower;
};

std::vector<NamedTower> unusualTowers() {
    std::vector<NamedTower> towers;
    towers.push_back({"a tower just made", std::make_unique<Tower>(7, 1, 7, true, true, 2)});
    towers.push_back({"the miniature", miniature()});
    towers.push_back({"long lists", levelWithLongLists()});
    return towers;
}

TEST(TowerStreamWriter, WritesTheGraphPathsBytesForGeneratedLevels) {
    for (std::int32_t level = 1; level <= 24; ++level) {
        for (std::uint64_t seed : {1u, 2u}) {
            const auto t = testing::savedLevel(level, seed * 1000 + static_cast<std::uint64_t>(level));
            EXPECT_EQ(streamBytes(*t), graphBytes(*t)) << "level " << level << " seed " << seed;
        }
    }
    for (std::int32_t level : {40, 64}) {
        const auto t = testing::savedLevel(level, 5);
        EXPECT_EQ(streamBytes(*t), graphBytes(*t)) << "level " << level;
    }
}

TEST(TowerStreamWriter, WritesTheGraphPathsBytesForUnusualTowers) {
    for (const NamedTower& t : unusualTowers()) EXPECT_EQ(streamBytes(*t.tower), graphBytes(*t.tower)) << t.name;

    // Nulls where the readers refuse them are still written as the graph
    // writer writes them (runs of nulls among a list's entries).
    auto withNulls = miniature();
    withNulls->ElevatorControls.insert(withNulls->ElevatorControls.begin(), {nullptr, nullptr});
    withNulls->TopList.push_back(nullptr);
    withNulls->HorizontalElevators[0]->ElevatorStops->push_back(nullptr);
    withNulls->heroPosition = nullptr;
    withNulls->LongestRoad.Where = nullptr;
    EXPECT_EQ(streamBytes(*withNulls), graphBytes(*withNulls));
}

TEST(TowerStreamReader, ReadsWhatTheGraphPathReadsAndWritesItBackUnchanged) {
    std::vector<NamedTower> towers = unusualTowers();
    // Level 100's records name shared ones long after the pages of their
    // ids went.
    for (std::int32_t level : {1, 3, 9, 20, 100})
        towers.push_back({"level " + std::to_string(level), testing::savedLevel(level, 40 + static_cast<std::uint64_t>(level))});
    for (const NamedTower& t : towers) {
        const Bytes bytes = streamBytes(*t.tower);
        const TowerStreamRead streamed = readTowerStream(bytes.data(), bytes.size());
        ASSERT_TRUE(streamed.tower) << t.name << ": " << streamed.unexpected;
        const auto graph = graphRead(bytes);
        ASSERT_TRUE(graph.ok) << t.name << ": " << graph.error;
        testing::TowerCompare compare;
        EXPECT_TRUE(compare.towers(*graph.record, *streamed.tower)) << t.name << ": " << compare.difference;
        EXPECT_EQ(streamBytes(*streamed.tower), bytes) << t.name;
    }
}

// Every occurrence of one library name replaced by another of the same
// length: what another program writes for the same classes.
Bytes inLibrary(Bytes bytes, const std::string& from, const std::string& to) {
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end();)
        at = std::copy(to.begin(), to.end(), at);
    return bytes;
}

TEST(TowerStreamReader, TakesTheSameClassesInAnotherProgramsLibrary) {
    const auto saved = miniature();
    const Bytes theirs = inLibrary(streamBytes(*saved), "TowerGame, Version=1.0.0.0", "OtherGame, Version=2.0.0.0");
    ASSERT_NE(theirs, streamBytes(*saved));
    TowerReadPath path = TowerReadPath::Graph;
    const auto read = decodeTowerFile(theirs, &path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(path, TowerReadPath::Stream);
    testing::TowerCompare compare;
    EXPECT_TRUE(compare.towers(*saved, *read.record)) << compare.difference;

    // One game class in a library of its own is left to the graph path.
    const Bytes mixed = inLibrary(theirs, "[Coordinates, OtherGame", "[Coordinates, OtherGamf");
    EXPECT_FALSE(readTowerStream(mixed.data(), mixed.size()).tower);
}

nrbf::Object* objectAt(const Value& v) { return nrbf::asObject(v); }
nrbf::Object* rootOf(nrbf::Graph& g) { return objectAt(Value::node(g.root())); }
nrbf::Array* cellsOf(nrbf::Graph& g) { return nrbf::asArray(rootOf(g)->get("TowerMatrix")); }
nrbf::Object* cellOf(nrbf::Graph& g, std::size_t i) { return objectAt(cellsOf(g)->get(i)); }

// Graphs the graph path reads though our writer never makes them: records
// shared where the model copies them, pairs in another order, a list's
// array longer than .NET would make it.
TEST(TowerStreamReader, HandsLayoutsItDoesNotExpectToTheGraphPath) {
    struct Case {
        const char* what;
        void (*edit)(nrbf::Graph&);
        TowerReadPath path;
    };
    const Case cases[] = {
        {"two cells share one Function",
         [](nrbf::Graph& g) { cellOf(g, 1)->set("SpecialFunction", cellOf(g, 0)->get("SpecialFunction")); },
         TowerReadPath::Graph},
        {"two cells share one piece list",
         [](nrbf::Graph& g) { cellOf(g, 0)->set("ObjectsToDraw", cellOf(g, 1)->get("ObjectsToDraw")); },
         TowerReadPath::Graph},
        {"two cells share one plant choice",
         [](nrbf::Graph& g) { cellOf(g, 3)->set("flower2", cellOf(g, 1)->get("flower")); }, TowerReadPath::Graph},
        {"one point in both point lists",
         [](nrbf::Graph& g) {
             const auto targets = nrbf::dotnet::listItems(rootOf(g)->get("topTargetPoints"));
             nrbf::asArray(objectAt(rootOf(g)->get("topSpecialPoints"))->get("_items"))->set(0, (*targets)[0]);
         },
         TowerReadPath::Graph},
        {"a machine's start as the end of the tower",
         [](nrbf::Graph& g) {
             const auto machines = nrbf::dotnet::listItems(rootOf(g)->get("HorizontalElevators"));
             rootOf(g)->set("End", objectAt((*machines)[0])->get("DefaultPositionCoordinates"));
         },
         TowerReadPath::Graph},
        {"a dictionary's pairs in another order",
         [](nrbf::Graph& g) {
             nrbf::Array* pairs = nrbf::asArray(objectAt(cellOf(g, 2)->get("VisibleFrom"))->get("KeyValuePairs"));
             const Value first = pairs->get(0);
             pairs->set(0, pairs->get(3));
             pairs->set(3, first);
         },
         TowerReadPath::Stream},
        {"no comparer",
         [](nrbf::Graph& g) { objectAt(cellOf(g, 0)->get("VisibleFrom"))->set("Comparer", Value::null()); },
         TowerReadPath::Stream},
    };
    for (const Case& c : cases) {
        const auto saved = miniature();
        nrbf::Graph g = towerGraph(*saved);
        c.edit(g);
        const Bytes bytes = nrbf::writeGraph(g).bytes;
        TowerReadPath path = TowerReadPath::Stream;
        const auto decoded = decodeTowerFile(bytes, &path);
        ASSERT_TRUE(decoded.ok) << c.what << ": " << decoded.error;
        EXPECT_EQ(path, c.path) << c.what;
        const auto graph = graphRead(bytes);
        ASSERT_TRUE(graph.ok) << c.what;
        testing::TowerCompare compare;
        EXPECT_TRUE(compare.towers(*graph.record, *decoded.record)) << c.what << ": " << compare.difference;
    }
}

// The offset of the first occurrence of `pattern`, which must occur.
std::size_t offsetOf(const Bytes& bytes, const Bytes& pattern) {
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

void putInt(Bytes& bytes, std::size_t at, std::int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

TEST(TowerStreamReader, RefusesHostileSizesBeforeMakingAnything) {
    const auto saved = miniature();
    const Bytes ours = streamBytes(*saved);
    // The root's OuterWalls, X, Z and Y, in a row.
    const std::size_t size = offsetOf(ours, {1, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}) + 1;
    struct Case {
        const char* what;
        std::int32_t x, z, y;
    };
    for (const Case& c : {Case{"a billion cells", 1000, 1000, 1000},
                          Case{"more floors than the file has cells", 7, 7, MaxLevelNumber},
                          Case{"no cells", 0, 1, 2}, Case{"a negative width", -7, 1, 2}}) {
        Bytes hostile = ours;
        putInt(hostile, size, c.x);
        putInt(hostile, size + 4, c.z);
        putInt(hostile, size + 8, c.y);
        EXPECT_FALSE(readTowerStream(hostile.data(), hostile.size()).tower) << c.what;
        EXPECT_FALSE(decodeTowerFile(hostile).ok) << c.what;
    }
    // A grid as large as a tower may be, of nulls: one byte a cell in the
    // file, a whole cell in memory; both paths refuse it before the cells.
    nrbf::Graph g = towerGraph(*saved);
    nrbf::Object* root = rootOf(g);
    root->set("X", Value::int32(7));
    root->set("Z", Value::int32(7));
    root->set("Y", Value::int32(MaxLevelNumber));
    root->set("TowerMatrix", Value::node(g.array(nrbf::asArray(root->get("TowerMatrix"))->elementType(),
                                                 {MaxLevelNumber, 7, 7}, nrbf::BinaryArrayType::Rectangular)));
    const Bytes nullGrid = nrbf::writeGraph(g).bytes;
    EXPECT_FALSE(readTowerStream(nullGrid.data(), nullGrid.size()).tower);
    EXPECT_EQ(decodeTowerFile(nullGrid).error, "a TowerMatrix cell is missing (null)");

    // The first piece name's length claimed as two billion bytes.
    Bytes longName = ours;
    const std::size_t name = offsetOf(ours, {6, 'S', 't', 'a', 'i', 'r', 's'});
    longName.insert(longName.begin() + static_cast<long>(name), {0xFF, 0xFF, 0xFF, 0xFF});
    longName[name + 4] = 0x07;
    EXPECT_FALSE(readTowerStream(longName.data(), longName.size()).tower);
    EXPECT_FALSE(decodeTowerFile(longName).ok);
}

// Random damage of every kind (bytes changed, numbers set to edge values,
// bytes cut, inserted or removed): the first three kinds change values, the
// rest the structure. Up to `changes` of the first `kinds` kinds.
Bytes damaged(Bytes bytes, std::mt19937& random, std::size_t kinds, std::size_t changes) {
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::int32_t edges[] = {0, 1, -1, 2, 255, 256, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000), 1 << 20};
    for (std::size_t n = 1 + pick(changes); n > 0 && bytes.size() > 8; --n) {
        const std::size_t at = pick(bytes.size() - 4);
        switch (pick(kinds)) {
        case 0:
        case 1: bytes[at] = static_cast<std::uint8_t>(random()); break;
        case 2: putInt(bytes, at, edges[pick(std::size(edges))]); break;
        case 3: bytes.resize(at); break;
        case 4: bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<std::uint8_t>(random())); break;
        default: bytes.erase(bytes.begin() + static_cast<long>(at)); break;
        }
    }
    return bytes;
}

// Random damage to small files, the miniature's (mostly class records) and
// level 1's (values, and the pairs' type name in every cell's dictionary),
// and to the values of level 4's, whose ids fill pages of the reader's
// table that go once read (a reference changed to an id read before must
// find what it named still): the stream reader may refuse what the graph
// path reads, never the reverse, and what it reads is what the graph path
// reads.
TEST(TowerStreamReader, NeverTakesADamagedStreamTheGraphPathRefusesOrReadsOtherwise) {
    std::mt19937 random(20240611);
    std::size_t streamed = 0, refusedByBoth = 0, leftToGraph = 0;
    struct File {
        Bytes bytes;
        int rounds;
        std::size_t kinds;
        std::size_t changes;
    };
    const File files[] = {{streamBytes(*miniature()), 1500, 6, 2},
                          {streamBytes(*testing::savedLevel(1, 9)), 600, 3, 1},
                          {streamBytes(*testing::savedLevel(4, 9)), 400, 3, 2}};
    for (const File& file : files) {
        for (int round = 0; round < file.rounds; ++round) {
            const Bytes bytes = damaged(file.bytes, random, file.kinds, file.changes);
            const TowerStreamRead stream = readTowerStream(bytes.data(), bytes.size());
            const auto graph = graphRead(bytes);
            if (!stream.tower) {
                ++(graph.ok ? leftToGraph : refusedByBoth);
                continue;
            }
            // A tower read whole may still name cells outside itself: then
            // both refuse it for the same reason.
            const std::string inconsistency = findTowerInconsistency(*stream.tower);
            if (!inconsistency.empty()) {
                ++refusedByBoth;
                EXPECT_EQ(graph.error, inconsistency) << "round " << round;
                continue;
            }
            ++streamed;
            ASSERT_TRUE(graph.ok) << "round " << round << ": the graph path refuses what the stream reader took: "
                                  << graph.error;
            testing::TowerCompare compare;
            ASSERT_TRUE(compare.towers(*graph.record, *stream.tower)) << "round " << round << ": " << compare.difference;
        }
    }
    RecordProperty("streamed", static_cast<int>(streamed));
    RecordProperty("refused_by_both", static_cast<int>(refusedByBoth));
    RecordProperty("left_to_graph", static_cast<int>(leftToGraph));
    // Damage hits values (read alike by both), structure (refused by both)
    // and the type names the graph path does not look at (left to it).
    EXPECT_GT(streamed, 80u);
    EXPECT_GT(refusedByBoth, 300u);
}

// One long text as the name of many pieces: each piece copies it, so a
// small file could make the reader allocate without end. Both readers stop
// at the budget; an ordinary tower is far inside it.
TEST(TowerReaders, StopCopyingSharedTextsAtTheBudget) {
    auto saved = testing::savedLevel(5, 3);
    nrbf::Graph g = towerGraph(*saved);
    nrbf::StringNode* longName = g.string(std::string(1u << 20, 'n'));
    std::size_t pieces = 0;
    nrbf::Array* cells = cellsOf(g);
    for (std::size_t i = 0; i < cells->size(); ++i) {
        const auto list = nrbf::dotnet::listItems(objectAt(cells->get(i))->get("ObjectsToDraw"));
        for (std::size_t p = 0; p < list->size(); ++p, ++pieces) objectAt((*list)[p])->set("Name", Value::node(longName));
    }
    const Bytes bytes = nrbf::writeGraph(g).bytes;
    ASSERT_GT(pieces << 20, towerCopyBudget(bytes.size())) << "too few pieces to pass the budget";
    EXPECT_FALSE(readTowerStream(bytes.data(), bytes.size()).tower);
    const auto decoded = decodeTowerFile(bytes);
    EXPECT_FALSE(decoded.ok);
    EXPECT_EQ(decoded.error, "the tower holds more than a tower's texts and lists");

    const Bytes ordinary = streamBytes(*saved);
    EXPECT_TRUE(decodeTowerFile(ordinary).ok);
}

// ---- reading in chunks ------------------------------------------------------

// The chunk sizes a file is read in, with the most any one read of the
// source gives: one byte at a time, odd sizes that break every value, and
// the game's own.
struct Chunking {
    std::size_t chunk, piece;
};
constexpr Chunking kChunkings[] = {{1, 1}, {7, 7}, {7, 3}, {4096, 4096}, {4096, 5},
                                   {nrbf::StreamCursor::DefaultChunkBytes, 1u << 30}};

// The chunked read answers as the whole read: the same tower (its records
// and, written again, its bytes) or the same reason not to take the stream.
void expectReadAlikeInChunks(const Bytes& bytes, const TowerStreamRead& whole, const std::string& what) {
    for (const Chunking& c : kChunkings) {
        testsupport::PieceSource source(bytes, c.piece);
        const TowerStreamRead chunked = readTowerStream(source, {}, c.chunk);
        const std::string where = what + ", chunks of " + std::to_string(c.chunk) + " read " + std::to_string(c.piece) +
                                  " bytes at a time";
        ASSERT_EQ(static_cast<bool>(chunked.tower), static_cast<bool>(whole.tower)) << where << ": " << chunked.unexpected;
        EXPECT_EQ(chunked.unexpected, whole.unexpected) << where;
        if (!whole.tower) continue;
        testing::TowerCompare compare;
        EXPECT_TRUE(compare.towers(*whole.tower, *chunked.tower)) << where << ": " << compare.difference;
        EXPECT_EQ(streamBytes(*chunked.tower), streamBytes(*whole.tower)) << where;
    }
}

TEST(TowerStreamReader, ReadsInChunksOfAnySizeWhatItReadsWhole) {
    std::vector<NamedTower> towers = unusualTowers();
    for (std::int32_t level : {1, 3, 9, 20})
        towers.push_back({"level " + std::to_string(level), testing::savedLevel(level, 70 + static_cast<std::uint64_t>(level))});
    for (const NamedTower& t : towers) {
        const Bytes bytes = streamBytes(*t.tower);
        const TowerStreamRead whole = readTowerStream(bytes.data(), bytes.size());
        ASSERT_TRUE(whole.tower) << t.name << ": " << whole.unexpected;
        EXPECT_EQ(streamBytes(*whole.tower), bytes) << t.name;
        expectReadAlikeInChunks(bytes, whole, t.name);
    }
}

// Every way the source's pieces may fall against the chunks, so that a
// refill lands at every place of the class records and the strings.
TEST(TowerStreamReader, ReadsInChunksWhereverTheSourcesPiecesEnd) {
    for (const Bytes& bytes : {streamBytes(*miniature()), streamBytes(*testing::savedLevel(1, 3))}) {
        const TowerStreamRead whole = readTowerStream(bytes.data(), bytes.size());
        ASSERT_TRUE(whole.tower) << whole.unexpected;
        for (std::size_t chunk : {1u, 7u, 64u, 300u}) {
            for (std::size_t piece = 1; piece <= 40; ++piece) {
                testsupport::PieceSource source(bytes, piece);
                const TowerStreamRead chunked = readTowerStream(source, {}, chunk);
                ASSERT_TRUE(chunked.tower) << "chunks of " << chunk << ", pieces of " << piece << ": "
                                           << chunked.unexpected;
                testing::TowerCompare compare;
                ASSERT_TRUE(compare.towers(*whole.tower, *chunked.tower)) << compare.difference;
            }
        }
    }
}

TEST(TowerStreamReader, ReadsADamagedStreamInChunksAsWhole) {
    std::mt19937 random(515);
    const Bytes files[] = {streamBytes(*miniature()), streamBytes(*testing::savedLevel(1, 9))};
    std::size_t taken = 0;
    for (int round = 0; round < 300; ++round) {
        // The miniature's structure damaged, level 1's values.
        const Bytes bytes = round % 2 == 0 ? damaged(files[0], random, 6, 2) : damaged(files[1], random, 3, 1);
        const TowerStreamRead whole = readTowerStream(bytes.data(), bytes.size());
        taken += whole.tower ? 1 : 0;
        expectReadAlikeInChunks(bytes, whole, "round " + std::to_string(round));
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(taken, 10u) << "the damage must leave some streams readable";
}

// A file that ends before the size it had when opened, as when it is cut
// while the game reads it: not taken, and said so.
TEST(TowerStreamReader, DoesNotTakeAFileThatGivesOutWhileRead) {
    const Bytes bytes = streamBytes(*testing::savedLevel(3, 4));
    for (std::size_t givesOutAt : {std::size_t{0}, std::size_t{100}, bytes.size() / 2, bytes.size() - 1}) {
        testsupport::PieceSource source(bytes, 4096, givesOutAt);
        const TowerStreamRead read = readTowerStream(source, {}, 4096);
        EXPECT_FALSE(read.tower) << givesOutAt;
        EXPECT_NE(read.unexpected.find("the file could not be read to its end"), std::string::npos)
            << givesOutAt << ": " << read.unexpected;
    }
}

}  // namespace
}  // namespace game

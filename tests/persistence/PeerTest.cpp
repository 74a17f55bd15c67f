// The save files against .NET's own BinaryFormatter (Mono), both ways: .NET
// reads our three files into classes of the same names and writes them
// again with every value kept; our class layouts are exactly those .NET
// writes for its classes; we read records .NET builds, also with their
// lists left unassigned; towerctl carries a .NET file through our records
// unchanged. Values are compared, because BinaryFormatter silently ignores
// a misspelt member. .NET lays a tower out as our writer does, so the
// streaming reader takes its files without the graph path, and the look at
// a tower file's head lets them be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "RunProgram.h"
#include "SavedLevel.h"
#include "TowerCompare.h"
#include "construction/LevelStart.h"
#include "nrbf/Reader.h"
#include "play/MainSaves.h"
#include "persistence/GameSchema.h"
#include "persistence/SaveFiles.h"
#include "persistence/TowerFileCodec.h"

namespace game {
namespace {

namespace fs = std::filesystem;

using testsupport::ProgramRun;
using testsupport::runProgram;

std::vector<std::uint8_t> bytesOf(const fs::path& p) { return testsupport::readBytes(p.string()); }

// Which reader takes a tower file (the streaming one, or the graph path it
// falls back to); Graph also when neither does.
TowerReadPath readerOf(const std::string& towerFile) {
    // A decode that fails is reported as Graph even if the decoder had already set the path, so a
    // test that expects Stream from this also demands that the file decoded.
    TowerReadPath path = TowerReadPath::Graph;
    return decodeTowerFile(bytesOf(towerFile), &path).ok ? path : TowerReadPath::Graph;
}

// Why the look at a tower file's head refuses it, or "".
std::string headCheckOf(const std::string& towerFile) {
    // The whole file stays in this local while the check looks at it through a pointer. The check
    // gets at most TowerFileHeadBytes of it, or all of it when the file is shorter, together with
    // the full size of the file.
    const std::vector<std::uint8_t> bytes = bytesOf(towerFile);
    return checkTowerFileHead(bytes.data(), std::min(bytes.size(), TowerFileHeadBytes), bytes.size());
}

// Gives each test its own folder: our files go straight into folder_, the peer's output beside
// them or in a folder below, so one remove_all in TearDown clears both. The .NET program is
// reached through peer(), which starts a new process for every command.
class GamePeer : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from this SetUp only. A fixture that derives from this one has to ask
        // IsSkipped() before it goes on with its own steps.
        if (std::string(TOWER_MONO).empty() || !fs::exists(TOWER_GAME_PEER_EXE))
            GTEST_SKIP() << "Mono (mcs and mono) is not installed: the .NET peer tests cannot run";
        // name() is the test's name without its suite, and the derived fixture uses the same
        // prefix, so tests of both fixtures need different names to keep their folders apart.
        folder_.directory = ::testing::TempDir() + "game_peer_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by a run that was broken off would otherwise be taken for the output of this
        // one.
        fs::remove_all(folder_.directory);
        fs::create_directories(folder_.directory);
    }
    void TearDown() override { fs::remove_all(folder_.directory); }

    ProgramRun peer(std::vector<std::string> args) {
        // The runtime and the peer program go in front of the command, so peer({"read", file})
        // runs mono with the program, then read, then the file. The vector is taken by value, so
        // the insert changes only this copy.
        args.insert(args.begin(), {TOWER_MONO, TOWER_GAME_PEER_EXE});
        return runProgram(std::move(args));
    }
    // .NET reads our file and writes it again as `theirs`.
    void dotNetRewrites(const char* ours, const std::string& theirs) {
        // The first argument is a file name inside folder_, the second a full path. A failed
        // ASSERT leaves only this helper; the calling test records the failure and carries on.
        const ProgramRun r = peer({"rewrite", folder_.path(ours), theirs});
        ASSERT_EQ(r.exitCode, 0) << ours;
    }
    std::string at(const std::string& name) const { return folder_.directory + "/" + name; }

    SaveFolder folder_;
};

// Our writers make the three files, .NET reads and rewrites each one into the folder theirs, and
// our readers compare the result with the records still in memory. A member .NET did not recognise
// would come back with a default value and differ here.
TEST_F(GamePeer, DotNetReadsAndRewritesOurThreeFilesWithEveryValueKept) {
    auto tower = testing::savedLevel(20, 21);
    heroSave hero;
    hero.hp = tower->heroPosition;
    hero.heroVisibleFrom.set("negativeZ", false);
    hero.loadNextLevel = true;
    hero.currentLevel = 20;
    // Four different counts, so that two swapped members show up: targetsALL, targetsVisited,
    // specialsALL and specialsVisited must come back as 3, 1, 4, 2.
    pointsSave points{tower->topTargetPoints, tower->topSpecialPoints, 3, 1, 4, 2};
    ASSERT_TRUE(writeTowerFile(folder_, *tower).ok);
    ASSERT_TRUE(writePointsFile(folder_, points).ok);
    ASSERT_TRUE(writeHeroFile(folder_, hero).ok);
    SaveFolder theirs{at("theirs")};
    fs::create_directories(theirs.directory);
    for (const char* name : {TowerFileName, PointsFileName, HeroFileName}) dotNetRewrites(name, theirs.path(name));

    const auto t = readTowerFile(theirs);
    // The message is built only when the assertion fails, so front() is not reached for a loaded
    // file with an empty problem list.
    ASSERT_TRUE(t.loaded()) << t.problems.front();
    testing::TowerCompare compare;
    EXPECT_TRUE(compare.towers(*tower, *t.record)) << compare.difference;
    EXPECT_EQ(readerOf(theirs.path(TowerFileName)), TowerReadPath::Stream);
    EXPECT_EQ(headCheckOf(theirs.path(TowerFileName)), "");
    const auto p = readPointsFile(theirs);
    ASSERT_TRUE(p.loaded());
    EXPECT_EQ(p.record.topTargetPoints.size(), points.topTargetPoints.size());
    EXPECT_EQ(std::vector<int>({p.record.targetsALL, p.record.targetsVisited, p.record.specialsALL, p.record.specialsVisited}),
              std::vector<int>({3, 1, 4, 2}));
    for (std::size_t i = 0; i < points.topTargetPoints.size(); ++i) {
        // Both sides are dereferenced because the record read back has coordinate objects of its
        // own; what has to match is their value.
        EXPECT_EQ(*p.record.topTargetPoints[i].coordonates, *points.topTargetPoints[i].coordonates);
        EXPECT_EQ(p.record.topTargetPoints[i].iWasHere, points.topTargetPoints[i].iWasHere);
    }
    const auto h = readHeroFile(theirs);
    ASSERT_TRUE(h.loaded());
    EXPECT_EQ(*h.record.hp, *hero.hp);
    EXPECT_EQ(h.record.heroVisibleFrom, hero.heroVisibleFrom);
    EXPECT_TRUE(h.record.loadNextLevel);
    EXPECT_EQ(h.record.currentLevel, 20);
}

// Every game class of a file with its members' names and declared types,
// library names left out (ours and the peer program's differ).
std::map<std::string, std::vector<std::string>> gameClassLayouts(const std::string& path) {
    nrbf::ReadResult read = nrbf::readGraph(bytesOf(path));
    EXPECT_TRUE(read.ok) << read.error;
    std::set<std::string> game;
    // Relies on the Record values running from 0 without gaps and on heroSave being the last. A
    // record added after heroSave would be left out of the layouts until this bound is moved.
    for (int r = 0; r <= static_cast<int>(schema::Record::heroSave); ++r)
        game.insert(schema::className(static_cast<schema::Record>(r)));
    std::map<std::string, std::vector<std::string>> layouts;
    std::set<const nrbf::Node*> seen;
    std::vector<nrbf::Value> todo{nrbf::Value::node(read.graph.root())};
    while (!todo.empty()) {
        const nrbf::Value v = todo.back();
        todo.pop_back();
        if (!v.isNode() || !seen.insert(v.asNode()).second) continue;
        if (const nrbf::Array* a = nrbf::asArray(v)) {
            for (std::size_t i = 0; i < a->size(); ++i) todo.push_back(a->get(i));
        } else if (const nrbf::Object* o = nrbf::asObject(v)) {
            // The members are queued before the class is checked, because library objects such as
            // lists hold game objects. Skipping those first would cut off everything reachable
            // only through them.
            for (std::size_t i = 0; i < o->memberCount(); ++i) todo.push_back(o->get(i));
            if (!game.count(o->className())) continue;
            std::vector<std::string> members;
            for (const nrbf::Member& m : o->layout().members()) {
                // Builds "binary:primitive:class name" and cuts it at the first comma and space,
                // where a library name begins. With binary 3, primitive 0 and the class name
                // "List[[Step, LibA]]" the result is "3:0:List[[Step". A name without a comma is
                // kept whole, since find then returns npos.
                std::string type = std::to_string(static_cast<int>(m.type.binary)) + ":" +
                                   std::to_string(static_cast<int>(m.type.primitive)) + ":" + m.type.className;
                members.push_back(m.name + " " + type.substr(0, type.find(", ")));
            }
            // A class met again overwrites its entry, so the size of the map is the number of
            // different game classes found. The members stay in a vector because their order is
            // part of the comparison.
            layouts[o->className()] = members;
        }
    }
    return layouts;
}

TEST_F(GamePeer, OurClassesHaveTheMembersOrderAndTypesOfTheDotNetClasses) {
    auto tower = testing::savedLevel(30, 22);
    ASSERT_TRUE(writeTowerFile(folder_, *tower).ok);
    dotNetRewrites(TowerFileName, at("theirs.dat"));
    const auto ours = gameClassLayouts(folder_.path(TowerFileName));
    // Without this count, a class the sample level does not contain would be missing from both
    // maps and the comparison below would still pass.
    EXPECT_EQ(ours.size(), 14u);  // every class of the tower file occurs
    EXPECT_EQ(ours, gameClassLayouts(at("theirs.dat")));
}

// The expected numbers are those the peer's make commands put into its records, so a change to
// either side has to be made in both.
TEST_F(GamePeer, WeReadTheRecordsDotNetBuilds) {
    SaveFolder theirs{folder_.directory};
    ASSERT_EQ(peer({"make-tower", theirs.path(TowerFileName)}).exitCode, 0);
    ASSERT_EQ(peer({"make-points", theirs.path(PointsFileName)}).exitCode, 0);
    ASSERT_EQ(peer({"make-hero", theirs.path(HeroFileName)}).exitCode, 0);

    const auto read = readTowerFile(theirs);
    ASSERT_TRUE(read.loaded()) << read.problems.front();
    EXPECT_EQ(readerOf(theirs.path(TowerFileName)), TowerReadPath::Stream);
    EXPECT_EQ(headCheckOf(theirs.path(TowerFileName)), "");
    const Tower& t = *read.record;
    EXPECT_EQ(std::vector<int>({t.X, t.Y, t.Z}), std::vector<int>({3, 2, 3}));
    EXPECT_FALSE(t.MoreTurns);
    EXPECT_EQ(t.heroPosition, t.TopList[0]);
    EXPECT_EQ(t.topTargetPoints[0].coordonates, t.TopList[0]);
    EXPECT_TRUE(t.topSpecialPoints[0].iWasHere);
    EXPECT_EQ(t.MainSave.lastAddNrPOINT, 4);
    EXPECT_FALSE(t.MainSave.heroVisibleFrom.get("negativeX"));
    const auto& machine = t.DefaultElevatorStarts.at(0);
    EXPECT_EQ(t.TowerMatrix(1, 1, 1).ElevatorPanel->ElevatorStops, machine->ElevatorStops);
    EXPECT_EQ(t.TowerMatrix(0, 1, 1).ElevatorPanel, t.ElevatorControls.at(0));
    EXPECT_EQ(t.TowerMatrix(0, 1, 1).HorizontalPanel, machine);
    EXPECT_EQ((*machine->ElevatorStops)[1]->coordinates, machine->DefaultPositionCoordinates);
    EXPECT_FALSE(machine->ElevatorControlCoordinates);
    // The matrix is indexed y, x, z, not in the order X, Y, Z of the sizes. This is y 1, x 2, z 0,
    // which fits the sizes Y 2, X 3, Z 3.
    const Field& f = t.TowerMatrix(1, 2, 0);
    EXPECT_EQ(f.Number, 7);
    EXPECT_TRUE(f.SpecialFunction.TOP);
    EXPECT_EQ(f.SpecialFunction.ShortENDCoordinatesPlatform, Coordinates(1, 0, 2));
    ASSERT_EQ(f.ObjectsToDraw.size(), 2u);
    EXPECT_EQ(f.ObjectsToDraw[0].Name, "Drabina");
    // Parent must hold no value at all, which is different from holding an empty string.
    EXPECT_FALSE(f.ObjectsToDraw[0].Parent);
    EXPECT_FLOAT_EQ(f.ObjectsToDraw[1].Rotate.y, -90.0f);
    EXPECT_EQ(f.ObjectsToDraw[1].Parent, std::optional<std::string>("CLICABLEarea"));
    EXPECT_FALSE(f.VisibleFrom.get("positiveZ"));
    EXPECT_EQ(f.flower, (std::vector<std::int32_t>{5, 3}));
    EXPECT_TRUE(t.TowerMatrix(0, 0, 0).flower.empty());
    EXPECT_EQ(t.ShortcutWays.at(0).NumTo, 9);
    EXPECT_EQ(t.LongestRoad.Number, 11);
    ASSERT_EQ(TowerPrivateAccess::stos(t).size(), 1u);
    EXPECT_EQ(TowerPrivateAccess::stos(t).top().Cover.at(0).From, "COVERED");
    EXPECT_EQ(TowerPrivateAccess::falseShortMinLength(t), 3);

    const auto points = readPointsFile(theirs);
    ASSERT_TRUE(points.loaded());
    EXPECT_EQ(*points.record.topTargetPoints.at(0).coordonates, Coordinates(3, 4, 5));
    EXPECT_EQ(points.record.targetsVisited, 1);
    const auto hero = readHeroFile(theirs);
    ASSERT_TRUE(hero.loaded());
    EXPECT_EQ(*hero.record.hp, Coordinates(6, 2, 4));
    EXPECT_FALSE(hero.record.heroVisibleFrom.get("positiveX"));
    EXPECT_TRUE(hero.record.loadNextLevel);
    EXPECT_EQ(hero.record.currentLevel, 9);
}

// Both files are printed by the .NET program and the two texts compared, so neither our reader nor
// our own comparison has a part in the verdict.
TEST_F(GamePeer, TowerctlCarriesADotNetFileThroughOurRecordsUnchanged) {
    for (const char* kind : {"make-tower", "make-points", "make-hero"}) {
        const std::string theirs = at(std::string(kind) + ".net");
        const std::string ours = at(std::string(kind) + ".ours");
        ASSERT_EQ(peer({kind, theirs}).exitCode, 0);
        const ProgramRun rewritten = runProgram({TOWERCTL_PATH, "rewrite", theirs, ours});
        ASSERT_EQ(rewritten.exitCode, 0) << kind;
        const ProgramRun a = peer({"read", theirs});
        const ProgramRun b = peer({"read", ours});
        EXPECT_EQ(b.exitCode, 0) << kind;
        EXPECT_EQ(a.out, b.out) << kind;
    }
}

// The saved level as we read it once .NET has left its lists unassigned:
// every list empty but the machines' stop lists, which the peer keeps.
std::unique_ptr<Tower> withoutLists(std::unique_ptr<Tower> t) {
    // The loop goes over pointers because an initializer list copies its elements: with the
    // vectors themselves, only the copies would be cleared.
    for (auto* machines : {&t->DefaultElevatorStarts, &t->StationaryElevators, &t->HorizontalElevators,
                           &t->ElevatorControls})
        machines->clear();
    t->TopList.clear();
    t->topTargetPoints.clear();
    t->topSpecialPoints.clear();
    t->ShortcutWays.clear();
    for (std::int32_t y = 0; y < t->Y; ++y)
        for (std::int32_t x = 0; x < t->X; ++x)
            for (std::int32_t z = 0; z < t->Z; ++z) t->TowerMatrix(y, x, z).ObjectsToDraw.clear();
    std::vector<Step> steps;
    // A stack shows only its top, so the steps are taken off, changed and pushed back in reverse.
    // Steps 1, 2, 3 with 3 on top are collected as 3, 2, 1; walking that backwards pushes 1, 2, 3,
    // and 3 is on top again.
    for (auto& stack = TowerPrivateAccess::stos(*t); !stack.empty(); stack.pop()) steps.push_back(stack.top());
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
        s->Cover.clear();
        TowerPrivateAccess::stos(*t).push(*s);
    }
    return t;
}

// The tower starts as savedLevel(20, 23), and the tests build their expected tower by calling it
// again with the same arguments. Those calls must stay in step with SetUp, and savedLevel must
// give the same level each time.
class UnassignedLists : public GamePeer {
protected:
    // Our saved level and .NET's points and hero records, written by .NET
    // with every list left unassigned, in the folder `theirs_`.
    void SetUp() override {
        GamePeer::SetUp();
        // The base SetUp may have skipped the test, and its return does not stop this function;
        // the steps below would then start a peer that is not there.
        if (IsSkipped()) return;
        theirs_.directory = at("theirs");
        ASSERT_TRUE(writeTowerFile(folder_, *testing::savedLevel(20, 23)).ok);
        fs::create_directories(theirs_.directory);
        ASSERT_EQ(peer({"null-lists", folder_.path(TowerFileName), theirs_.path(TowerFileName)}).exitCode, 0);
        ASSERT_EQ(peer({"make-points", at("points.net")}).exitCode, 0);
        // null-lists works from an existing file, so the points record is first made under a name
        // outside theirs_. The hero file goes in as it was made.
        ASSERT_EQ(peer({"null-lists", at("points.net"), theirs_.path(PointsFileName)}).exitCode, 0);
        ASSERT_EQ(peer({"make-hero", theirs_.path(HeroFileName)}).exitCode, 0);
        // Proves that the lists really are null in the file. Were they merely empty, the tests
        // below would pass without trying the unassigned case.
        ASSERT_NE(peer({"read", theirs_.path(TowerFileName)}).out.find("Cover = null"), std::string::npos);
    }
    SaveFolder theirs_;
};

TEST_F(UnassignedLists, WeReadThemAsEmptyListsWithEveryOtherValueKept) {
    const auto t = readTowerFile(theirs_);
    ASSERT_TRUE(t.loaded()) << t.problems.front();
    EXPECT_EQ(readerOf(theirs_.path(TowerFileName)), TowerReadPath::Stream);
    testing::TowerCompare compare;
    // The temporary tower lives until the end of the full expression, so it is still there while
    // towers() compares it.
    EXPECT_TRUE(compare.towers(*withoutLists(testing::savedLevel(20, 23)), *t.record)) << compare.difference;
    const auto p = readPointsFile(theirs_);
    ASSERT_TRUE(p.loaded()) << p.problems.front();
    EXPECT_TRUE(p.record.topTargetPoints.empty() && p.record.topSpecialPoints.empty());
    // The counts are stored values, not list sizes, so they keep 1, 1, 0, 0 although both lists
    // came back empty.
    EXPECT_EQ(std::vector<int>({p.record.targetsALL, p.record.targetsVisited, p.record.specialsALL, p.record.specialsVisited}),
              std::vector<int>({1, 1, 0, 0}));
}

// A folder .NET wrote whole (its hero file asks for the next level) is
// played by a fresh start, and the set the start writes back, .NET reads.
TEST_F(UnassignedLists, AFolderDotNetWroteIsPlayedAndWhatTheGameWritesBackDotNetReads) {
    // Declared before the folder, which is given a pointer to its saveSession; locals are
    // destroyed in reverse order, so the session outlives the folder.
    MainState main;
    const SaveFolder folder(theirs_.directory, OnDamage::MoveAside, &main.saveSession);
    const LevelStartResult started = startLevel(main, folder, setLists());
    EXPECT_TRUE(started.saves.ok) << (started.saves.errors.empty() ? "" : started.saves.errors[0]);
    // The peer's hero record has currentLevel 9 and loadNextLevel true, so the start must arrive
    // at level 9 + 1 = 10.
    EXPECT_EQ(started.level, 10);
    for (const char* name : {TowerFileName, PointsFileName, HeroFileName})
        EXPECT_EQ(peer({"read", theirs_.path(name)}).exitCode, 0) << name;
    EXPECT_FALSE(fs::exists(theirs_.path("saves.pending")));
}

TEST_F(UnassignedLists, TowerctlChecksAndRewritesThem) {
    const ProgramRun check = runProgram({TOWERCTL_PATH, "check", theirs_.directory});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_EQ(check.out.find("problem"), std::string::npos) << check.out;
    // The cells are still counted because clearing the lists leaves the matrix in place, while the
    // machine and platform counts drop to 0 with their lists.
    EXPECT_NE(check.out.find("7 x 20 x 7 cells, 0 moving and 0 stationary machines, 0 platforms"), std::string::npos)
        << check.out;

    SaveFolder ours{at("ours")};
    fs::create_directories(ours.directory);
    // For the points file it is enough that .NET can read the result; the tower is also compared
    // value by value below.
    for (const char* name : {TowerFileName, PointsFileName}) {
        const ProgramRun rewritten = runProgram({TOWERCTL_PATH, "rewrite", theirs_.path(name), ours.path(name)});
        ASSERT_EQ(rewritten.exitCode, 0) << name << ": " << rewritten.out;
        EXPECT_EQ(peer({"read", ours.path(name)}).exitCode, 0) << name;
    }
    const auto t = readTowerFile(ours);
    ASSERT_TRUE(t.loaded()) << t.problems.front();
    testing::TowerCompare compare;
    EXPECT_TRUE(compare.towers(*withoutLists(testing::savedLevel(20, 23)), *t.record)) << compare.difference;
}

}  // namespace
}  // namespace game

// The save files on disk: a played level survives writing and reading with
// every stored member, list and shared record; a tower file the streaming
// reader leaves to the graph path is read again whole for it; run-time
// fields come back at their defaults; damaged files of every kind are
// reported, moved aside and then missing; a failed write keeps the old file
// and says so.
#include <gtest/gtest.h>

#include <cerrno>

#include "fileio/FileCalls.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "SavedLevel.h"
#include "TowerCompare.h"
#include "nrbf/DotNet.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "persistence/GameSchema.h"
#include "play/MainSaves.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "persistence/TowerFileCodec.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Reads the whole file at once. A file that can't be opened gives an empty vector rather than an
// error, so a comparison means something only after the write before it has been asserted.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held, so a loop can lay one damaged version after another under the same
// name. It doesn't create the folder: tests that write raw bytes call create_directories first.
// The stream closes on return, so the bytes are there for the next read.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SaveFiles : public ::testing::Test {
protected:
    // The folder is named after the test alone, without its suite, so two tests on this fixture
    // must not share a name if they may run at the same time. Leftovers of an aborted run are
    // removed, but the folder is not created here.
    void SetUp() override {
        folder_.directory = ::testing::TempDir() + "save_files_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_.directory);
    }
    void TearDown() override { fs::remove_all(folder_.directory); }
    std::string path(const char* name) const { return folder_.path(name); }

    // Only the directory is set, so damage handling stays at its default, which moves a bad file
    // aside; the DamagedFiles tests count on that.
    SaveFolder folder_;
};

TEST_F(SaveFiles, APlayedLevelSurvivesWithEveryStoredMemberAndSharedRecord) {
    auto saved = testing::savedLevel(40, 5);
    ASSERT_TRUE(writeTowerFile(folder_, *saved).ok);
    Loaded<std::unique_ptr<Tower>> read = readTowerFile(folder_);
    ASSERT_TRUE(read.loaded()) << (read.problems.empty() ? "" : read.problems[0]);
    testing::TowerCompare compare;
    EXPECT_TRUE(compare.towers(*saved, *read.record)) << compare.difference;

    const Tower& t = *read.record;
    ASSERT_FALSE(t.topTargetPoints.empty());
    // The references themselves are compared, not the coordinates behind them: a reader that made
    // an equal copy for the point would lose the link to the tower's dead end.
    bool pointSharesDeadEnd = false;
    for (const auto& top : t.TopList) pointSharesDeadEnd |= top == t.topTargetPoints[0].coordonates;
    EXPECT_TRUE(pointSharesDeadEnd);
    ASSERT_FALSE(t.DefaultElevatorStarts.empty());
    const ElevatorControl& machine = *t.DefaultElevatorStarts[0];
    const CoordinatesRef& firstStop = (*machine.ElevatorStops)[0]->coordinates;
    // The panel in the cell of the machine's first stop must hold the machine's own stop list, not
    // a list with equal entries.
    EXPECT_EQ(t.TowerMatrix[*firstStop].ElevatorPanel->ElevatorStops, machine.ElevatorStops);
    // Not every generated level need have a horizontal elevator, so this check applies only where
    // there is one.
    if (!t.HorizontalElevators.empty()) {
        const auto& h = t.HorizontalElevators[0];
        EXPECT_EQ(t.TowerMatrix[*h->DefaultPositionCoordinates].HorizontalPanel, h);
    }
}

// Records shared where our writer copies them, as another program may
// write them: the stream read from the file is not taken, and the file is
// read whole for the graph path, which loads it.
TEST_F(SaveFiles, ATowerFileLeftToTheGraphPathLoadsAsThatPathReadsIt) {
    const auto saved = testing::savedLevel(3, 14);
    nrbf::Graph g = towerGraph(*saved);
    nrbf::Array* cells = nrbf::asArray(nrbf::asObject(nrbf::Value::node(g.root()))->get("TowerMatrix"));
    // Cells 0 and 1 now refer to one SpecialFunction node, which the written file then stores as a
    // shared record.
    nrbf::asObject(cells->get(1))->set("SpecialFunction", nrbf::asObject(cells->get(0))->get("SpecialFunction"));
    const std::vector<std::uint8_t> bytes = nrbf::writeGraph(g).bytes;
    // Starts at the value the test does not expect, so the check for Graph below passes only if
    // decoding really set it.
    TowerReadPath readBy = TowerReadPath::Stream;
    const auto decoded = decodeTowerFile(bytes, &readBy);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    ASSERT_EQ(readBy, TowerReadPath::Graph);
    fs::create_directories(folder_.directory);
    writeBytes(path(TowerFileName), bytes);
    const auto read = readTowerFile(folder_);
    ASSERT_TRUE(read.loaded()) << (read.problems.empty() ? "" : read.problems[0]);
    testing::TowerCompare compare;
    // The yardstick is the decoded record, not the saved tower: cell 1 was given cell 0's function
    // above, so the file may rightly differ from what was generated.
    EXPECT_TRUE(compare.towers(*decoded.record, *read.record)) << compare.difference;
}

TEST_F(SaveFiles, RunTimeFieldsAreNotStoredAndComeBackAtTheirDefaults) {
    auto saved = testing::savedLevel(20, 6);
    Field& cell = saved->TowerMatrix(3, 2, 2);
    cell.isDrawed = cell.isRangeSet = true;
    // 9 is neither 0 nor the expected default, so a field that was stored by mistake would show up
    // after reading.
    cell.flowerObject = cell.flowerObject2 = cell.gift = cell.magnes = cell.range = cell.hint = 9;
    saved->heroObject = 4;
    for (auto& m : saved->DefaultElevatorStarts) (*m->ElevatorStops)[0]->zapadnia = 8;
    ASSERT_TRUE(writeTowerFile(folder_, *saved).ok);
    const auto read = readTowerFile(folder_);
    ASSERT_TRUE(read.loaded());
    const Field& back = read.record->TowerMatrix(3, 2, 2);
    EXPECT_FALSE(back.isDrawed || back.isRangeSet);
    // The fields are or-ed together, so the result is 0 only if each one of them came back as 0.
    EXPECT_EQ(back.flowerObject | back.flowerObject2 | back.gift | back.magnes | back.range | back.hint, 0u);
    EXPECT_EQ(read.record->heroObject, NoSceneObject);
    for (auto& m : read.record->DefaultElevatorStarts) EXPECT_EQ((*m->ElevatorStops)[0]->zapadnia, NoSceneObject);
}

TEST_F(SaveFiles, PointsAndHeroRecordsSurvive) {
    pointsSave points;
    points.topTargetPoints.emplace_back(shareCopy(Coordinates(2, 1, 0)));
    points.topTargetPoints.back().iWasHere = true;
    points.topSpecialPoints.emplace_back(shareCopy(Coordinates(0, 6, 6)));
    points.targetsALL = 1;
    // A negative counter must keep its sign through the file.
    points.specialsVisited = -1;
    heroSave hero;
    hero.hp = shareCopy(Coordinates(3, 4, 5));
    hero.heroVisibleFrom.set("negativeX", false);
    hero.loadNextLevel = true;
    hero.currentLevel = 12;
    ASSERT_TRUE(writePointsFile(folder_, points).ok);
    ASSERT_TRUE(writeHeroFile(folder_, hero).ok);
    const Loaded<pointsSave> p = loadPoints(folder_);
    const Loaded<heroSave> h = loadHeroPosition(folder_);
    ASSERT_TRUE(p.loaded() && h.loaded());
    EXPECT_EQ(*p.record.topTargetPoints[0].coordonates, Coordinates(2, 1, 0));
    EXPECT_TRUE(p.record.topTargetPoints[0].iWasHere);
    EXPECT_EQ(*p.record.topSpecialPoints[0].coordonates, Coordinates(0, 6, 6));
    EXPECT_EQ(p.record.targetsALL, 1);
    EXPECT_EQ(p.record.specialsVisited, -1);
    EXPECT_EQ(*h.record.hp, Coordinates(3, 4, 5));
    EXPECT_FALSE(h.record.heroVisibleFrom.get("negativeX"));
    EXPECT_TRUE(h.record.loadNextLevel);
    // These two flags were left alone while loadNextLevel was set, so a reader that mixed up the
    // neighbouring flags would fail here.
    EXPECT_FALSE(h.record.reloadLevel || h.record.newGame);
    EXPECT_EQ(h.record.currentLevel, 12);
}

TEST_F(SaveFiles, LoadLaysThePointsFileOverTheTowerAndKeepsPointsOnTheirDeadEnds) {
    auto saved = testing::savedLevel(10, 8);
    ASSERT_TRUE(writeTowerFile(folder_, *saved).ok);
    MainState main;
    // Built afresh from the same level and seed, so it matches the tower on disk but shares no
    // record with it. Marking its points leaves the tower file's content as it was.
    main.tower = std::shared_ptr<Tower>(testing::savedLevel(10, 8));
    for (auto& p : main.tower->topSpecialPoints) p.iWasHere = true;
    // The tower file holds -2 here, set by savedLevel, and a size can't be negative, so the value
    // checked after Load can only have come from the points file.
    main.specialsVisited = static_cast<std::int32_t>(main.tower->topSpecialPoints.size());
    ASSERT_TRUE(savePoints(main, folder_).ok);
    const auto loaded = Load(folder_);
    ASSERT_TRUE(loaded.loaded());
    EXPECT_EQ(loaded.record->MainSave.specialsVisited, main.specialsVisited);
    for (const auto& p : loaded.record->topSpecialPoints) {
        EXPECT_TRUE(p.iWasHere);
        bool onDeadEnd = false;
        // The points come from one file and the dead ends from another, so Load has to tie them
        // together again: each point must refer to the tower's own TopList entry, not to equal
        // coordinates.
        for (const auto& top : loaded.record->TopList) onDeadEnd |= top == p.coordonates;
        EXPECT_TRUE(onDeadEnd);
    }
}

TEST_F(SaveFiles, SaveWritesTheTowerOnlyOnAFirstSaveWithTheControllersCounters) {
    MainState main;
    main.tower = std::shared_ptr<Tower>(testing::savedLevel(5, 9));
    // Set on the controller state only, not in the tower's MainSave. Reading 7 back from the tower
    // file below shows that Save carried the counter over.
    main.lastAddNrPOINT = 7;
    ASSERT_TRUE(Save(main, folder_, false).ok);
    EXPECT_TRUE(fs::exists(path(PointsFileName)));
    EXPECT_FALSE(fs::exists(path(TowerFileName)));
    ASSERT_TRUE(Save(main, folder_, true).ok);
    EXPECT_EQ(readTowerFile(folder_).record->MainSave.lastAddNrPOINT, 7);
    MainState noTower;
    EXPECT_FALSE(Save(noTower, folder_, true).ok);  // no tower: reported, not skipped silently
}

TEST_F(SaveFiles, AFailedWriteKeepsTheOldFileAndIsReported) {
    MainState main;
    main.tower = std::shared_ptr<Tower>(testing::savedLevel(5, 10));
    ASSERT_TRUE(saveHeroLocalization(main, folder_).ok);
    const auto before = bytesOf(path(HeroFileName));
    // Makes the second save differ from the first; otherwise the old and the new file would hold
    // the same bytes and the comparison below would prove nothing.
    main.loadNextLevel = true;
    fileio::setFaultPlan({1, ENOSPC, false});  // the disk fills up at the first write
    const SaveReport report = saveHeroLocalization(main, folder_);
    // Cleared before any check, because a failing ASSERT leaves the test at once and would leave
    // the plan set for whatever runs next.
    fileio::clearFaultPlan();
    EXPECT_EQ(report.failure, SaveFailure::DiskFull);
    EXPECT_FALSE(report.ok);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("hl.dat: not saved"), std::string::npos) << report.errors[0];
    EXPECT_EQ(bytesOf(path(HeroFileName)), before);
    EXPECT_FALSE(loadHeroPosition(folder_).record.loadNextLevel);
}

// ---- damaged files ----------------------------------------------------------

class DamagedFiles : public SaveFiles {
protected:
    // The file is reported, moved aside, and missing at the next read.
    template <class Read>
    void expectDamaged(const char* name, Read read, const std::string& why) {
        // This read already moves the file away, so a caller with several cases must write the
        // file again before each call. The ASSERT below leaves only this helper, not the calling
        // test.
        const auto first = read(folder_);
        EXPECT_EQ(first.status, LoadStatus::Damaged) << why;
        ASSERT_EQ(first.problems.size(), 1u) << why;
        EXPECT_NE(first.problems[0].find("moved aside as"), std::string::npos) << first.problems[0];
        EXPECT_TRUE(fs::exists(path(name) + DamagedSuffix)) << why;
        EXPECT_EQ(read(folder_).status, LoadStatus::Missing) << why;
    }
    // A sound hero file made in memory, the base that the tests below cut, alter or put under
    // another file's name.
    std::vector<std::uint8_t> heroBytes() {
        heroSave hero;
        hero.hp = shareCopy(Coordinates(1, 2, 3));
        hero.currentLevel = 2;
        return nrbf::writeGraph(heroGraph(hero)).bytes;
    }
};

TEST_F(DamagedFiles, TruncatedFilesAtEveryFewBytes) {
    auto tower = testing::savedLevel(2, 11);
    fs::create_directories(folder_.directory);
    const auto towerBytes = nrbf::writeGraph(towerGraph(*tower)).bytes;
    // The first cut is 0, so an empty file must count as damaged and not as missing. The cuts then
    // go 211, 422 and so on, staying below the full size, since the whole file would load.
    for (std::size_t cut = 0; cut < towerBytes.size(); cut += 211) {
        writeBytes(path(TowerFileName), {towerBytes.begin(), towerBytes.begin() + static_cast<long>(cut)});
        expectDamaged(TowerFileName, readTowerFile, "tower cut at " + std::to_string(cut));
    }
    const auto hero = heroBytes();
    // The hero file is far smaller, so a step of 7 is used to reach more of the places where a
    // record can break off.
    for (std::size_t cut = 0; cut < hero.size(); cut += 7) {
        writeBytes(path(HeroFileName), {hero.begin(), hero.begin() + static_cast<long>(cut)});
        expectDamaged(HeroFileName, readHeroFile, "hero cut at " + std::to_string(cut));
    }
}

TEST_F(DamagedFiles, AnotherRootClassIsNotATower) {
    fs::create_directories(folder_.directory);
    // The stream itself is well formed; what has to be refused is the class of its root record.
    writeBytes(path(TowerFileName), heroBytes());
    expectDamaged(TowerFileName, readTowerFile, "hero record in the tower file");
    writeBytes(path(PointsFileName), heroBytes());
    expectDamaged(PointsFileName, readPointsFile, "hero record in the points file");
}

TEST_F(DamagedFiles, AHostileLengthIsRefused) {
    fs::create_directories(folder_.directory);
    auto bytes = heroBytes();
    // The hero's class record names its member count right after the
    // class name; claim two billion members.
    const std::string name = "heroSave";
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    // Without a match, the four writes below would go past the end of the vector.
    ASSERT_NE(at, bytes.end());
    at += static_cast<long>(name.size());
    // The count is stored lowest byte first, so these bytes read as 0x7f000000, which is
    // 2,130,706,432. The top bit stays clear, so the number is a huge positive one and not a
    // negative one.
    at[0] = 0x00, at[1] = 0x00, at[2] = 0x00, at[3] = 0x7f;
    writeBytes(path(HeroFileName), bytes);
    expectDamaged(HeroFileName, readHeroFile, "hostile member count");
}

// A heroSave written with one member changed, to check the reader's
// member and type checks.
std::vector<std::uint8_t> heroWithMembers(std::vector<nrbf::Member> members, nrbf::Value currentLevel) {
    nrbf::Graph g;
    nrbf::dotnet::Builder b(g);
    // The layout keeps the real class name whatever members it is given, so a refusal comes from
    // the members or their values and not from the class.
    const auto* hero = g.layout("heroSave", schema::kGameLibrary, members);
    nrbf::Object* o = g.object(hero);
    o->set("heroVisibleFrom", nrbf::Value::node(b.dictionaryStringBool(VisibleFromMap{}.toEntries())));
    // The value's type has to go with the type the member list declares for currentLevel, which is
    // why the Int64 case passes an int64.
    o->set("currentLevel", currentLevel);
    g.setRoot(o);
    return nrbf::writeGraph(g).bytes;
}

TEST_F(DamagedFiles, MissingMembersWrongTypesAndBadValuesAreRefused) {
    fs::create_directories(folder_.directory);
    std::vector<nrbf::Member> members = schema::members(schema::Record::heroSave);
    const nrbf::Value level2 = nrbf::Value::int32(2);
    struct Case {
        std::string why;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<nrbf::Member> missing = members;
    // Picked by position, as is index 5 below, which is currentLevel. A change in the schema's
    // member order means changing both indexes.
    missing.erase(missing.begin() + 2);  // no loadNextLevel
    std::vector<nrbf::Member> wrongType = members;
    wrongType[5].type = nrbf::TypeInfo::primitiveOf(nrbf::PrimitiveType::Int64);
    const std::vector<Case> cases = {
        {"missing member", heroWithMembers(missing, level2)},
        {"wrong member type", heroWithMembers(wrongType, nrbf::Value::int64(2))},
        {"level 0", heroWithMembers(members, nrbf::Value::int32(0))},
        {"level beyond any tower", heroWithMembers(members, nrbf::Value::int32(2'000'000'000))},
    };
    // The control case: with the right members and level 2 the same builder gives a record that
    // reads, so each refusal below is due to its one change.
    ASSERT_TRUE(readHeroRecord(nrbf::readGraph(heroWithMembers(members, level2)).graph.root()).ok);
    for (const Case& c : cases) {
        writeBytes(path(HeroFileName), c.bytes);
        expectDamaged(HeroFileName, readHeroFile, c.why);
    }
}

TEST_F(DamagedFiles, AStopIndexOutsideItsMachineIsRefused) {
    auto tower = testing::savedLevel(30, 12);
    ASSERT_FALSE(tower->DefaultElevatorStarts.empty());
    tower->DefaultElevatorStarts[0]->defaultNrInElevatorStops = 99;
    // The write must succeed with the bad index in it: the writer lets 99 through, and the refusal
    // under test is the reader's.
    ASSERT_TRUE(writeTowerFile(folder_, *tower).ok);
    expectDamaged(TowerFileName, readTowerFile, "stop index 99");
}

TEST_F(DamagedFiles, InspectionLeavesADamagedFileInPlace) {
    fs::create_directories(folder_.directory);
    writeBytes(path(HeroFileName), {1, 2, 3});
    // Same directory as the fixture's folder, but with damage left in place, so the only
    // difference from the other tests is this setting.
    SaveFolder inspect{folder_.directory, OnDamage::LeaveInPlace};
    EXPECT_EQ(readHeroFile(inspect).status, LoadStatus::Damaged);
    EXPECT_TRUE(fs::exists(path(HeroFileName)));
    EXPECT_FALSE(fs::exists(path(HeroFileName) + DamagedSuffix));
}

}  // namespace
}  // namespace game

// Byte identity of the tower file against files kept from before the
// streaming writer and reader: fixtures/tower-files.tar.gz holds the
// pi.dat that `towerctl new-level --level N --seed 1` wrote for levels 1,
// 7 and 30 through the graph path. Each is loaded as the game loads it and
// saved again, and carried through the graph path too; both must give the
// very same bytes, so any change in what is written fails here, whatever
// the generator does. Read in chunks of any size they give the tower read
// whole; so do the tower files of the load path's fuzz fixtures (damaged
// and hostile files the fuzzer found), refused or not.
#include <gtest/gtest.h>

#include <filesystem>

#include "PieceSource.h"
#include "RunProgram.h"
#include "SaveFileSet.h"
#include "TowerCompare.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "persistence/SaveFiles.h"
#include "persistence/TowerFileCodec.h"
#include "persistence/TowerStreamReader.h"
#include "persistence/TowerStreamWriter.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class TowerFileFixtures : public ::testing::TestWithParam<int> {
protected:
    std::vector<std::uint8_t> fixture() const {
        const std::string path = std::string(TOWER_FIXTURE_DIR) + "/level-" + std::to_string(GetParam()) + ".dat";
        EXPECT_TRUE(fs::exists(path)) << path;
        return testsupport::readBytes(path);
    }
};

TEST_P(TowerFileFixtures, TheGameLoadsAndSavesTheFileByteForByte) {
    const std::vector<std::uint8_t> kept = fixture();
    ASSERT_FALSE(kept.empty());
    const SaveFolder in{::testing::TempDir() + "tower_fixture_in_" + std::to_string(GetParam())};
    const SaveFolder out{::testing::TempDir() + "tower_fixture_out_" + std::to_string(GetParam())};
    fs::remove_all(in.directory);
    fs::remove_all(out.directory);
    fs::create_directories(in.directory);
    fs::copy_file(std::string(TOWER_FIXTURE_DIR) + "/level-" + std::to_string(GetParam()) + ".dat",
                  in.path(TowerFileName));

    TowerReadPath path = TowerReadPath::Graph;
    ASSERT_TRUE(decodeTowerFile(kept, &path).ok);
    EXPECT_EQ(path, TowerReadPath::Stream) << "our own file must not need the graph path";
    const auto loaded = readTowerFile(in);
    ASSERT_TRUE(loaded.loaded()) << loaded.problems.front();
    EXPECT_EQ(loaded.record->Y, GetParam());
    ASSERT_TRUE(writeTowerFile(out, *loaded.record).ok);
    EXPECT_EQ(testsupport::readBytes(out.path(TowerFileName)), kept);
    fs::remove_all(in.directory);
    fs::remove_all(out.directory);
}

TEST_P(TowerFileFixtures, TheGraphPathReadsAndWritesTheFileByteForByte) {
    const std::vector<std::uint8_t> kept = fixture();
    const nrbf::ReadResult graph = nrbf::readGraph(kept);
    ASSERT_TRUE(graph.ok) << graph.error;
    const auto record = readTowerRecord(graph.graph.root());
    ASSERT_TRUE(record.ok) << record.error;
    EXPECT_EQ(nrbf::writeGraph(towerGraph(*record.record)).bytes, kept);
}

// The chunk sizes of a read, with the most one read of the source gives.
constexpr std::size_t kChunkings[][2] = {{1, 1}, {7, 3}, {4096, 4096}, {nrbf::StreamCursor::DefaultChunkBytes, 1u << 30}};

// Reading `bytes` in chunks answers as reading them whole: the same tower,
// written again the same bytes, or the same reason not to take them.
void expectReadAlikeInChunks(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    const TowerStreamRead whole = readTowerStream(bytes.data(), bytes.size());
    for (const auto& [chunk, piece] : kChunkings) {
        testsupport::PieceSource source(bytes, piece);
        const TowerStreamRead chunked = readTowerStream(source, {}, chunk);
        const std::string where = what + ", chunks of " + std::to_string(chunk);
        ASSERT_EQ(static_cast<bool>(chunked.tower), static_cast<bool>(whole.tower)) << where << ": " << chunked.unexpected;
        EXPECT_EQ(chunked.unexpected, whole.unexpected) << where;
        if (!whole.tower) continue;
        testing::TowerCompare compare;
        EXPECT_TRUE(compare.towers(*whole.tower, *chunked.tower)) << where << ": " << compare.difference;
        EXPECT_EQ(writeTowerStream(*chunked.tower).bytes, writeTowerStream(*whole.tower).bytes) << where;
    }
}

TEST_P(TowerFileFixtures, ReadInChunksTheFileGivesTheTowerReadWhole) {
    const std::vector<std::uint8_t> kept = fixture();
    const TowerStreamRead whole = readTowerStream(kept.data(), kept.size());
    ASSERT_TRUE(whole.tower) << whole.unexpected;
    EXPECT_EQ(writeTowerStream(*whole.tower).bytes, kept);
    expectReadAlikeInChunks(kept, "level " + std::to_string(GetParam()));
}

TEST(LoadPathFixtures, TheirTowerFilesReadInChunksAsWhole) {
    std::size_t towers = 0;
    for (const auto& entry : fs::directory_iterator(TOWER_LOAD_PATH_FIXTURES)) {
        const std::vector<std::uint8_t> packed = testsupport::readBytes(entry.path().string());
        const towerfuzz::SaveFileSet set = towerfuzz::unpack(packed.data(), packed.size());
        if (!set.tower()) continue;
        ++towers;
        expectReadAlikeInChunks(*set.tower(), entry.path().filename().string());
    }
    EXPECT_GE(towers, 6u);
}

INSTANTIATE_TEST_SUITE_P(Levels, TowerFileFixtures, ::testing::Values(1, 7, 30),
                         [](const ::testing::TestParamInfo<int>& level) { return "level" + std::to_string(level.param); });

}  // namespace
}  // namespace game

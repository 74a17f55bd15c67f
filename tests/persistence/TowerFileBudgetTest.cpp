// What reading the save files may allocate, measured by the counting
// operator new: a hero file and a tower file that each claim millions of
// entries in a few bytes are refused before the entries are made, our
// own tower files read on both paths well within the budget their size
// gives (nrbf::readBudget), and a tower file read from its folder holds
// no copy of the file beside the tower it makes: a chunk of it and the
// part of the table of its ids still in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "SavedLevel.h"
#include "TestFolders.h"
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

using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kClaim = 32 << 20;  // entries: the readers' element limit

std::size_t budgetOf(const Bytes& bytes) { return nrbf::readBudget(nrbf::ReadLimits{}, bytes.size()); }

// The offset of the first occurrence of `pattern`, which must occur.
std::size_t offsetOf(const Bytes& bytes, const Bytes& pattern) {
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end());
    return at == bytes.end() ? 0 : static_cast<std::size_t>(at - bytes.begin());
}

void putInt(Bytes& bytes, std::size_t at, std::int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// The graph path as SaveFiles takes it for a tower file.
RecordRead<std::unique_ptr<Tower>> graphRead(const Bytes& bytes) {
    nrbf::ReadResult graph = nrbf::readGraph(bytes);
    RecordRead<std::unique_ptr<Tower>> read;
    if (!graph.ok) {
        read.error = graph.error;
        return read;
    }
    return readTowerRecord(graph.graph.root(), towerCopyBudget(bytes.size()));
}

// A hero file whose dictionary's pair array claims 32 Mi entries (and then
// holds its four): what made the reader take some 270 MB for 1.9 KB.
TEST(SaveFileBudget, AHeroFileClaimingMillionsOfPairsIsRefusedBeforeTheyAreMade) {
    heroSave hero;
    hero.hp = shareCopy(Coordinates(1, 2, 3));
    hero.currentLevel = 4;
    Bytes bytes = nrbf::writeGraph(heroGraph(hero)).bytes;
    // The pair array's head: a single array of rank 1 and 4 entries, of a system class.
    putInt(bytes, offsetOf(bytes, {0, 1, 0, 0, 0, 4, 0, 0, 0, 3}) + 5, kClaim);
    ASSERT_LT(bytes.size(), 2048u);
    SaveFolder folder{testsupport::freshTestFolder("budget"), OnDamage::LeaveInPlace};
    std::ofstream(folder.path(HeroFileName), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    testsupport::AllocationPeak peak;
    const Loaded<heroSave> read = readHeroFile(folder);
    EXPECT_EQ(read.status, LoadStatus::Damaged);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("memory limit"), std::string::npos) << read.problems[0];
    EXPECT_LE(peak.bytes(), budgetOf(bytes));
}

// A tower file one of whose empty lists claims 16 Mi entries of spare
// capacity (128 MB of entries), all one run of nulls: five bytes more than
// a sound file.
Bytes towerWithAHugeEmptyList() {
    Bytes bytes = writeTowerStream(*testing::savedLevel(1, 3)).bytes;
    const std::string itemClass = "ElevatorControl";
    Bytes emptyArray = {0, 0, 0, 0, 4, static_cast<std::uint8_t>(itemClass.size())};
    emptyArray.insert(emptyArray.end(), itemClass.begin(), itemClass.end());
    const std::size_t length = offsetOf(bytes, emptyArray);
    putInt(bytes, length, kClaim / 2);
    const std::size_t afterHead = length + emptyArray.size() + 4;  // and the class's library id
    const Bytes nulls = {14, 0, 0, 0, 1};                          // ObjectNullMultiple of 16 Mi
    bytes.insert(bytes.begin() + static_cast<long>(afterHead), nulls.begin(), nulls.end());
    return bytes;
}

TEST(SaveFileBudget, ATowerFileClaimingMillionsOfListEntriesIsRefusedOnBothPaths) {
    const Bytes bytes = towerWithAHugeEmptyList();
    {
        testsupport::AllocationPeak peak;
        const TowerStreamRead streamed = readTowerStream(bytes.data(), bytes.size());
        EXPECT_FALSE(streamed.tower);
        EXPECT_NE(streamed.unexpected.find("more than its file's size allows"), std::string::npos) << streamed.unexpected;
        EXPECT_LE(peak.bytes(), budgetOf(bytes));
    }
    testsupport::AllocationPeak peak;
    const auto decoded = decodeTowerFile(bytes);
    EXPECT_FALSE(decoded.ok);
    EXPECT_NE(decoded.error.find("memory limit"), std::string::npos) << decoded.error;
    EXPECT_LE(peak.bytes(), budgetOf(bytes));

    // With room for the entries both paths read it, and alike: the stream
    // reader refused for the budget alone.
    nrbf::ReadLimits roomy;
    roomy.graphBytesAllowance = 200u << 20;
    EXPECT_TRUE(readTowerStream(bytes.data(), bytes.size(), roomy).tower);
    EXPECT_TRUE(nrbf::readGraph(bytes, roomy).ok);
}

TEST(SaveFileBudget, OurTowerFilesReadOnBothPathsWellWithinTheirBudget) {
    for (std::int32_t level : {1, 7, 30}) {
        const Bytes bytes = writeTowerStream(*testing::savedLevel(level, 11)).bytes;
        std::size_t streamPeak = 0, graphPeak = 0;
        {
            testsupport::AllocationPeak peak;
            TowerReadPath path = TowerReadPath::Graph;
            EXPECT_TRUE(decodeTowerFile(bytes, &path).ok) << "level " << level;
            EXPECT_EQ(path, TowerReadPath::Stream) << "level " << level;
            streamPeak = peak.bytes();
        }
        {
            testsupport::AllocationPeak peak;
            EXPECT_TRUE(graphRead(bytes).ok) << "level " << level;
            graphPeak = peak.bytes();
        }
        // Both peak at a few times the file's size (the graph path's node
        // tables and graph, the model the stream reader fills).
        EXPECT_LE(streamPeak, 4 * bytes.size() + (64u << 10)) << "level " << level;
        EXPECT_LE(graphPeak, 6 * bytes.size() + (128u << 10)) << "level " << level;
        EXPECT_LT(std::max(streamPeak, graphPeak), budgetOf(bytes) / 2) << "level " << level;
    }
}

TEST(SaveFileBudget, ATowerFileIsReadWithoutACopyOfItBesideTheTower) {
    for (std::int32_t level : {30, 60}) {
        SaveFolder folder{testsupport::freshTestFolder("budget", std::to_string(level)), OnDamage::LeaveInPlace};
        ASSERT_TRUE(writeTowerFile(folder, *testing::savedLevel(level, 12)).ok);
        const std::size_t fileBytes = std::filesystem::file_size(folder.path(TowerFileName));
        const std::size_t before = testsupport::bytesHeld();
        testsupport::AllocationPeak peak;
        Loaded<std::unique_ptr<Tower>> read = readTowerFile(folder);
        ASSERT_TRUE(read.loaded()) << "level " << level;
        const std::size_t tower = testsupport::bytesHeld() - before;
        const std::size_t beside = peak.bytes() - tower;
        RecordProperty("file_bytes_" + std::to_string(level), static_cast<int>(fileBytes));
        RecordProperty("tower_bytes_" + std::to_string(level), static_cast<int>(tower));
        RecordProperty("beside_bytes_" + std::to_string(level), static_cast<int>(beside));
        // Beside a chunk and the head: the ids' table, whose pages go once
        // read, a tenth to a fifth of the file.
        EXPECT_LE(beside, fileBytes / 3 + nrbf::StreamCursor::DefaultChunkBytes + TowerFileHeadBytes)
            << "level " << level << ": " << fileBytes << " bytes read with " << beside << " beside a tower of " << tower;
    }
}

}  // namespace
}  // namespace game

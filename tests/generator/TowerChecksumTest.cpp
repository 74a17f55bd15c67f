// Byte identity of generated levels: builds levels anew as `towerctl
// new-level` does (generation, decoding, the three save files) and compares
// the files' SHA-256 sums with TowerChecksums.txt, which towerctl and
// sha256sum wrote (tower-checksums.sh). A changed tower, a changed piece or
// one random draw more or fewer changes a sum. By default a part of the list
// is checked (every level up to 100 with one seed, a few taller ones, the
// tape), which keeps the sanitizer build's run short; with
// TOWER_CHECKSUMS_ALL=1, EveryListedTower checks all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Sha256.h"
#include "construction/LevelStart.h"
#include "model/RandomSource.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct ListedTower {
    std::int32_t level = 0;
    std::string source;  // "seed=N" or "tape"
    std::array<std::string, 3> sums;  // pi.dat, sp.dat, hl.dat
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<ListedTower> readList() {
    std::vector<ListedTower> list;
    std::istringstream lines(readAll(TOWER_CHECKSUM_LIST));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ListedTower t;
        fields >> t.level >> t.source >> t.sums[0] >> t.sums[1] >> t.sums[2];
        if (fields) list.push_back(t);
    }
    return list;
}

std::vector<std::uint64_t> readTape() {
    std::vector<std::uint64_t> tape;
    std::istringstream numbers(readAll(TOWER_GENERATION_TAPE));
    for (std::uint64_t n = 0; numbers >> n;) tape.push_back(n);
    return tape;
}

std::unique_ptr<RandomSource> sourceOf(const ListedTower& t, const std::vector<std::uint64_t>& tape) {
    if (t.source == "tape") return std::make_unique<TapeRandom>(tape);
    return std::make_unique<Pcg32Random>(std::stoull(t.source.substr(t.source.find('=') + 1)));
}

// Builds every listed tower that `wanted` picks in a folder of the running
// test's own (ctest runs the tests side by side) and compares the sums.
template <typename Pick>
void expectListedBytes(Pick wanted, std::size_t expectedCount) {
    const std::vector<ListedTower> list = readList();
    ASSERT_GE(list.size(), 300u) << "cannot read " << TOWER_CHECKSUM_LIST;
    const std::vector<std::uint64_t> tape = readTape();
    ASSERT_FALSE(tape.empty()) << "cannot read " << TOWER_GENERATION_TAPE;

    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const SaveFolder folder{::testing::TempDir() + "tower_checksums_" + name};
    const DecorationCatalogue catalogue = setLists();
    std::size_t checked = 0;
    for (const ListedTower& t : list) {
        if (!wanted(t)) continue;
        fs::remove_all(folder.directory);
        RandomSourceScope scope(sourceOf(t, tape));
        MainState main;
        const LevelStartResult started = startLevelAnew(main, folder, catalogue, t.level);
        ASSERT_TRUE(started.saves.ok) << "level " << t.level << " " << t.source;
        const std::array<const char*, 3> files{TowerFileName, PointsFileName, HeroFileName};
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(testing::sha256Hex(readAll(folder.path(files[i]))), t.sums[i])
                << files[i] << " of level " << t.level << " " << t.source;
        }
        ++checked;
    }
    fs::remove_all(folder.directory);
    EXPECT_EQ(checked, expectedCount == 0 ? list.size() : expectedCount);
}

// Levels up to 100 with seed 1, in parts of about equal work so that ctest
// runs them side by side.
struct LevelRange {
    std::int32_t first, last;
};

class TowerChecksumsUpTo100 : public ::testing::TestWithParam<LevelRange> {};

TEST_P(TowerChecksumsUpTo100, WithSeedOne) {
    const LevelRange r = GetParam();
    expectListedBytes([&](const ListedTower& t) { return t.source == "seed=1" && t.level >= r.first && t.level <= r.last; },
                      static_cast<std::size_t>(r.last - r.first + 1));
}

INSTANTIATE_TEST_SUITE_P(Levels, TowerChecksumsUpTo100,
                         ::testing::Values(LevelRange{1, 50}, LevelRange{51, 75}, LevelRange{76, 90}, LevelRange{91, 100}),
                         [](const ::testing::TestParamInfo<LevelRange>& info) {
                             return std::to_string(info.param.first) + "To" + std::to_string(info.param.last);
                         });

TEST(TowerChecksums, TallerLevels) {
    expectListedBytes(
        [](const ListedTower& t) {
            return (t.source == "seed=1" && (t.level == 200 || t.level == 1000)) ||
                   (t.source == "seed=2" && t.level == 300);
        },
        3);
}

TEST(TowerChecksums, LevelsFromTheTape) {
    expectListedBytes([](const ListedTower& t) { return t.source == "tape" && t.level <= 300; }, 5);
}

TEST(TowerChecksums, EveryListedTower) {
    const char* all = std::getenv("TOWER_CHECKSUMS_ALL");
    if (all == nullptr || std::string(all) != "1") GTEST_SKIP() << "set TOWER_CHECKSUMS_ALL=1 to check every entry";
    expectListedBytes([](const ListedTower&) { return true; }, 0);
}

}  // namespace
}  // namespace game

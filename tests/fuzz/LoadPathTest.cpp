// The load path as the fuzzer drives it, in ctest: real levels' save files
// stand and the automatic player taps; files the game cannot use are
// reported and set aside while the rest is used; and every input the
// fuzzer once found (fixtures/*.bin, minimised) plays clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "LoadPathGame.h"
#include "SeedLevels.h"

#ifndef TOWER_LOAD_PATH_FIXTURES
#error "TOWER_LOAD_PATH_FIXTURES must name the folder of found inputs"
#endif

namespace {

namespace fs = std::filesystem;
using towerfuzz::Bytes;
using towerfuzz::LoadPathGame;
using towerfuzz::LoadPathOutcome;
using towerfuzz::SaveFileSet;

std::string scratch() { return LoadPathGame::shared().folder() + "-seed"; }

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

bool setAside(const char* name) { return fs::exists(LoadPathGame::shared().folder() + "/" + name + ".damaged"); }

TEST(LoadPathTest, RealLevelsStandAndTheAutomaticPlayerTaps) {
    for (int level : {1, 2, 4}) {
        const LoadPathOutcome out = LoadPathGame::shared().play(towerfuzz::newLevelFiles(level, 1, scratch()));
        EXPECT_TRUE(out.violations.empty()) << "level " << level << ":\n" << joined(out.violations);
        EXPECT_TRUE(out.problems.empty()) << joined(out.problems);
        EXPECT_TRUE(out.loaded) << "level " << level;
        EXPECT_EQ(out.level, level);
        EXPECT_GT(out.taps, 0) << "level " << level << ": the frames reach the player's first taps";
    }
}

TEST(LoadPathTest, AHeroFileAskingForALevelBeyondTheBoundIsNotPlayed) {
    LoadPathGame& game = LoadPathGame::shared();
    EXPECT_FALSE(game.play(towerfuzz::newLevelFiles(3, 1, scratch(), true)).skipped);
    towerfuzz::LoadPathSettings defaults;
    const SaveFileSet beyond = towerfuzz::newLevelFiles(defaults.maxLevel, 1, scratch());
    EXPECT_TRUE(game.play(beyond).skipped);
}

// Unusable files: each is reported and set aside, the others are used.
TEST(LoadPathTest, FilesTheGameCannotUseAreReportedAndSetAside) {
    const SaveFileSet good = towerfuzz::newLevelFiles(2, 1, scratch());
    const auto half = [](Bytes b) { return Bytes(b.begin(), b.begin() + std::ptrdiff_t(b.size() / 2)); };
    struct Case {
        const char* what;
        std::function<void(SaveFileSet&)> spoil;
        std::vector<std::string> aside;  // with a damaged tower its points file goes too
        bool loaded;
    } cases[] = {
        {"a cut tower file", [&](SaveFileSet& s) { s.tower() = half(*s.tower()); }, {"pi.dat", "sp.dat"}, false},
        {"a hero file of noise", [](SaveFileSet& s) { s.hero() = Bytes(40, 0x5a); }, {"hl.dat"}, true},
        {"a cut points file", [&](SaveFileSet& s) { s.points() = half(*s.points()); }, {"sp.dat"}, true},
        {"a points file in the tower's place", [](SaveFileSet& s) { s.tower() = s.points(); }, {"pi.dat", "sp.dat"},
         false},
        {"no tower file, a cut points file", [&](SaveFileSet& s) {
             s.tower().reset();
             s.points() = half(*s.points());
         }, {"sp.dat"}, false},
    };
    for (const Case& c : cases) {
        SaveFileSet files = good;
        c.spoil(files);
        const LoadPathOutcome out = LoadPathGame::shared().play(files);
        EXPECT_TRUE(out.violations.empty()) << c.what << ":\n" << joined(out.violations);
        EXPECT_EQ(out.loaded, c.loaded) << c.what;
        EXPECT_EQ(out.level, 2) << c.what << ": the hero file's level (or the tower's) stands";
        for (const char* name : {"pi.dat", "sp.dat", "hl.dat"})
            EXPECT_EQ(setAside(name), std::find(c.aside.begin(), c.aside.end(), name) != c.aside.end())
                << c.what << ", " << name;
        EXPECT_EQ(out.problems.size(), c.aside.size()) << c.what << ":\n" << joined(out.problems);
    }
}

// The peak resident memory of this process so far, in KiB.
long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

Bytes fixture(const char* file) {
    std::ifstream in(fs::path(TOWER_LOAD_PATH_FIXTURES) / file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Tower files that are not a tower of ours, each refused and set aside
// before the game spends on them what they ask for.
TEST(LoadPathTest, TowerFilesBeyondATowersBoundsAreRefusedBeforeTheirCellsAreMade) {
    const struct {
        const char* file;
        const char* what;
    } refused[] = {
        {"tower-size-before-grid.bin", "a level-1 file whose size says 100 x 100 x 100 over its own 7 x 1 x 7 grid"},
        {"tall-tower.bin", "1 x 20,001 x 1 cells, one cell record shared by all: more floors than the highest level"},
    };
    LoadPathGame& game = LoadPathGame::shared();
    game.play(towerfuzz::newLevelFiles(1, 1, scratch()));  // the game's own peak first
    for (const auto& r : refused) {
        const Bytes bytes = fixture(r.file);
        ASSERT_FALSE(bytes.empty()) << r.file;
        const long before = peakKiB();
        const LoadPathOutcome out = game.play(towerfuzz::unpack(bytes.data(), bytes.size()));
        EXPECT_TRUE(out.violations.empty()) << r.what << ":\n" << joined(out.violations);
        EXPECT_FALSE(out.loaded) << r.what;
        EXPECT_TRUE(setAside("pi.dat")) << r.what;
        EXPECT_LT(peakKiB() - before, 64 * 1024) << r.what << ": a million cells take some 250 MB";
    }
}

// Inputs the fuzzer found (or the same fault made by hand where the
// fuzzer's own input was larger), each of which once stopped the game under
// UBSan; the game accepts their values, so each must now load and play clean.
TEST(LoadPathTest, EveryFoundInputPlaysClean) {
    const struct {
        const char* file;
        const char* fault;
    } found[] = {
        {"visit-counter-at-top.bin", "a points file's visit counter at the int maximum overflowed at the next visit"},
        {"cell-number-at-bottom.bin", "cell numbers at the int minimum overflowed the reachable range's number window"},
        {"stop-floor-at-bottom.bin", "a stop's floor number at the int minimum overflowed the machine's culling range"},
        {"called-floor-at-bottom.bin", "a called floor at the int minimum overflowed the nearest-stop distance"},
    };
    for (const auto& f : found) {
        const Bytes bytes = fixture(f.file);
        ASSERT_FALSE(bytes.empty()) << f.file;
        const LoadPathOutcome out = LoadPathGame::shared().play(towerfuzz::unpack(bytes.data(), bytes.size()));
        EXPECT_FALSE(out.skipped) << f.file;
        EXPECT_TRUE(out.loaded) << f.file << " (" << f.fault << "): the game accepts its values";
        EXPECT_TRUE(out.violations.empty()) << f.file << " (" << f.fault << "):\n" << joined(out.violations);
    }
}

}  // namespace

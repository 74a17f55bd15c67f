// towerctl's save-file subcommands, run as the built binary: new-level
// writes what the level start writes, dump / check / rewrite read without
// changing anything, damaged files exit 1 and bad arguments exit 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "construction/LevelStart.h"
#include "model/RandomSource.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs the towerctl binary through a shell and judges it by its exit code, its combined output and
// the bytes of the files it leaves. The save tests first make a level with new-level in a folder
// of their own, then point other subcommands at it or damage it and compare the files before and
// after. The folder is removed before and after each test, so the tool has to create it.
struct ToolRun {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

ToolRun towerctl(const std::string& arguments) {
    ToolRun run;
    // The shell splits the arguments at blanks, so a path inside them must hold none; the binary's
    // own path is quoted.
    FILE* pipe = popen(("'" TOWERCTL_PATH "' " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // Output is drained before pclose, since a tool blocked on a full pipe would not exit.
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code; a tool ended by a signal stays at -1, which
    // matches no expected code.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> bytesOf(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class TowerctlSaves : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::testing::TempDir() + "towerctl_saves_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_;
};

TEST_F(TowerctlSaves, NewLevelWritesExactlyWhatTheLevelStartWrites) {
    ASSERT_EQ(towerctl("new-level --level 4 --seed 17 --data " + dir_ + "/tool").exitCode, 0);
    {
        RandomSourceScope scope(std::make_unique<Pcg32Random>(17));
        MainState main;
        // Level 4 and seed 17 must match the command above, or the files could not agree byte for
        // byte.
        startLevelAnew(main, SaveFolder{dir_ + "/game"}, setLists(), 4);
    }
    for (const char* name : {TowerFileName, PointsFileName, HeroFileName})
        EXPECT_EQ(bytesOf(dir_ + "/tool/" + name), bytesOf(dir_ + "/game/" + name)) << name;
}

TEST_F(TowerctlSaves, DumpCheckAndRewriteReadTheFiles) {
    ASSERT_EQ(towerctl("new-level --level 3 --seed 2 --data " + dir_).exitCode, 0);
    const ToolRun dump = towerctl("dump " + dir_ + "/pi.dat");
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_NE(dump.out.find("\"$class\": \"Tower\""), std::string::npos);
    EXPECT_NE(dump.out.find("\"$ref\""), std::string::npos);  // shared records shown once
    const ToolRun check = towerctl("check " + dir_);
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("next start: plays the saved level 3"), std::string::npos) << check.out;
    EXPECT_EQ(towerctl("rewrite " + dir_ + "/pi.dat " + dir_ + "/again.dat").exitCode, 0);
    EXPECT_EQ(bytesOf(dir_ + "/again.dat"), bytesOf(dir_ + "/pi.dat"));
}

TEST_F(TowerctlSaves, ADamagedFileExitsOneAndStaysWhereItIs) {
    ASSERT_EQ(towerctl("new-level --level 2 --seed 3 --data " + dir_).exitCode, 0);
    const auto whole = bytesOf(dir_ + "/pi.dat");
    // The whole file is read first because trunc empties it; the temporary stream closes at the
    // end of this statement, so the 300 bytes are on disk before the tool runs.
    std::ofstream(dir_ + "/pi.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(whole.data()), 300);
    for (const std::string& args : {"dump " + dir_ + "/pi.dat", "check " + dir_,
                                    "rewrite " + dir_ + "/pi.dat " + dir_ + "/out.dat"}) {
        const ToolRun r = towerctl(args);
        EXPECT_EQ(r.exitCode, 1) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("pi.dat"), std::string::npos) << r.out;
    }
    EXPECT_EQ(bytesOf(dir_ + "/pi.dat").size(), 300u);
    // Neither a renamed copy of the damaged file nor a partial output may be left behind.
    EXPECT_FALSE(fs::exists(dir_ + "/pi.dat.damaged"));
    EXPECT_FALSE(fs::exists(dir_ + "/out.dat"));
}

TEST_F(TowerctlSaves, AHeroFloorPlacesTheHeroAndOneOutsideTheTowerChangesNothing) {
    ASSERT_EQ(towerctl("new-level --level 3 --seed 2 --hero-floor 2 --data " + dir_).exitCode, 0);
    EXPECT_NE(towerctl("check " + dir_).out.find("level 3, hero at y 2,"), std::string::npos);
    const auto tower = bytesOf(dir_ + "/pi.dat");
    const auto hero = bytesOf(dir_ + "/hl.dat");
    // Floor 2 was accepted for level 3, so 3 is the first floor too high and -1 the first too low.
    for (const char* floor : {"3", "-1"}) {
        // Seed 5 instead of 2 makes a tower written despite the refusal likely to differ from the
        // one kept.
        const ToolRun run = towerctl("new-level --level 3 --seed 5 --hero-floor " + std::string(floor) + " --data " + dir_);
        EXPECT_EQ(run.exitCode, 2) << floor << ": " << run.out;
        EXPECT_EQ(bytesOf(dir_ + "/pi.dat"), tower) << floor << ": the saved level is kept";
        EXPECT_EQ(bytesOf(dir_ + "/hl.dat"), hero) << floor;
    }
}

TEST_F(TowerctlSaves, BadArgumentsExitTwo) {
    for (const char* args : {"new-level --level 0 --data x", "new-level --level 2", "dump", "check",
                             "rewrite onlyone", "new-level --level 2 --seed -1 --data x"})
        EXPECT_EQ(towerctl(args).exitCode, 2) << args;
}

}  // namespace
}  // namespace game

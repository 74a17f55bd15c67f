// The automatic player end to end: `tower --headless --autoplay` plays
// levels 1 to 10 built by `towerctl new-level` with seeds 1 and 2, through
// taps, presses and camera drags only, visits every target and special
// point and finishes at the end (exit 0, its one closing line). A run cut
// short by --frames is not finished (exit 1, the line says what stopped
// it); bad arguments exit 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include "RunProgram.h"

#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#if !defined(TOWER_PATH) || !defined(TOWERCTL_PATH)
#error "TOWER_PATH and TOWERCTL_PATH must name the tower and towerctl binaries"
#endif

namespace {

namespace fs = std::filesystem;

// The closing line of a run, split into its values. When the output does not match, parsed stays
// false and the numbers keep their zeros, so a test has to assert parsed before it trusts any
// other field.
struct Line {
    bool parsed = false;
    int level = 0;
    bool finished = false;
    int targets = 0, targetsAll = 0, specials = 0, specialsAll = 0;
    int taps = 0, presses = 0, turns = 0;
    double seconds = 0.0;
    // What the player could not get past. It is empty when the line ends right after the game
    // time.
    std::string stuck;
};

Line parseLine(const std::string& out) {
    // Built once and kept, because compiling a std::regex is slow. Group 11 is the whole optional
    // tail and group 12 the text inside it, which is why the code below reads m[12] and skips
    // m[11].
    static const std::regex line(
        R"(^autoplay: level (\d+) finished (yes|no), targets (\d+)/(\d+), specials (\d+)/(\d+), taps (\d+), )"
        R"(presses (\d+), turns (\d+), game time ([0-9.]+) s(, could not get past (.+))?\n$)");
    std::smatch m;
    Line l;
    // regex_match needs the whole output to fit, so one extra line printed before or after the
    // closing line counts as not parsed.
    if (!std::regex_match(out, m, line)) return l;
    l.parsed = true;
    l.level = std::stoi(m[1]);
    l.finished = m[2] == "yes";
    l.targets = std::stoi(m[3]);
    l.targetsAll = std::stoi(m[4]);
    l.specials = std::stoi(m[5]);
    l.specialsAll = std::stoi(m[6]);
    l.taps = std::stoi(m[7]);
    l.presses = std::stoi(m[8]);
    l.turns = std::stoi(m[9]);
    l.seconds = std::stod(m[10]);
    // A group that took no part in the match converts to an empty string, so no check is needed
    // here.
    l.stuck = m[12];
    return l;
}

std::string freshFolder(const std::string& name) {
    // The process id keeps test processes that run side by side out of each other's folders.
    const fs::path folder = fs::path(::testing::TempDir()) / ("tower_autoplay_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

// Runs a program to its end and keeps its exit code and standard output. Standard error goes to a
// file that is deleted unread. The runs of one process can share that file name because they come
// one after the other.
testsupport::ProgramRun run(std::vector<std::string> args) {
    const std::string errPath = ::testing::TempDir() + "tower_autoplay_stderr_" + std::to_string(getpid());
    testsupport::ProgramRun ran = testsupport::runProgram(std::move(args), errPath);
    fs::remove(errPath);
    return ran;
}

// A new level written by towerctl, as the level start would write it.
std::string levelFolder(int level, int seed) {
    // Level 3 with seed 1 gives the name L3S1, so each pair gets its own folder.
    const std::string folder = freshFolder("L" + std::to_string(level) + "S" + std::to_string(seed));
    const testsupport::ProgramRun made = run({TOWERCTL_PATH, "new-level", "--level", std::to_string(level), "--seed",
                                             std::to_string(seed), "--data", folder});
    // An ASSERT cannot stand in a function that returns a value, so a failed build is recorded
    // here and the calling test goes on.
    EXPECT_EQ(made.exitCode, 0) << made.out;
    return folder;
}

class AutoplayLevels : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutoplayLevels, FinishesTheLevelVisitingEveryPoint) {
    const auto [level, seed] = GetParam();
    const std::string folder = levelFolder(level, seed);
    const testsupport::ProgramRun played = run({TOWER_PATH, "--headless", "--autoplay", "--data-dir", folder});
    const Line l = parseLine(played.out);
    // Stops here on unreadable output. With the default zeros the comparisons of visited with all
    // points below would hold as 0 == 0.
    ASSERT_TRUE(l.parsed) << played.out;
    EXPECT_EQ(played.exitCode, 0) << played.out;
    EXPECT_TRUE(l.finished) << played.out;
    EXPECT_EQ(l.level, level);
    EXPECT_EQ(l.targets, l.targetsAll) << played.out;
    EXPECT_EQ(l.specials, l.specialsAll) << played.out;
    // Keeps a run that counts 0 of 0 targets from passing as a complete visit.
    EXPECT_GE(l.targetsAll, 1) << "every level holds a target point";
    EXPECT_GT(l.taps, 0);
    EXPECT_GT(l.seconds, 0.0);
    fs::remove_all(folder);
}

// Range leaves out its upper end, so 1 to 10 with two seeds each makes 20 tests.
INSTANTIATE_TEST_SUITE_P(Levels1To10, AutoplayLevels,
                         ::testing::Combine(::testing::Range(1, 11), ::testing::Values(1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // numbers are joined without a separator, as in Level3Seed1.
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(AutoplayRunTest, ARunCutShortIsNotFinishedAndSaysSo) {
    const std::string folder = levelFolder(3, 1);
    // Three seconds: the camera's opening turn to the hero is barely over.
    const testsupport::ProgramRun played =
        run({TOWER_PATH, "--headless", "--scene", "play", "--autoplay", "--frames", "180", "--data-dir", folder});
    const Line l = parseLine(played.out);
    ASSERT_TRUE(l.parsed) << played.out;
    EXPECT_EQ(played.exitCode, 1);
    EXPECT_FALSE(l.finished);
    EXPECT_NE(l.stuck.find("frames ran out"), std::string::npos) << l.stuck;
    // 180 / 60 is 3.0 s. The tolerance of 0.05 s is worth three steps.
    EXPECT_NEAR(l.seconds, 3.0, 0.05) << "180 steps of 1/60 s";
    fs::remove_all(folder);
}

TEST(AutoplayRunTest, BadArgumentsExitWithTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{TOWER_PATH, "--headless", "--autoplay", "--gallery"},
          std::vector<std::string>{TOWER_PATH, "--headless", "--levels", "2"},
          std::vector<std::string>{TOWER_PATH, "--headless", "--autoplay", "--frames", "0"}}) {
        const testsupport::ProgramRun ran = run(args);
        // The last argument labels a failure: --gallery, 2 or 0.
        EXPECT_EQ(ran.exitCode, 2) << args.back();
        EXPECT_EQ(ran.out.find("autoplay:"), std::string::npos) << "nothing was played";
    }
}

}  // namespace

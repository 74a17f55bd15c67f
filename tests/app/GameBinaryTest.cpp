// Runs the built game binary `tower` without a window: the statistics line
// of a first run on a new level, the saved level loaded again by a second
// run, the same tower file from the same seed, and the one-line refusals
// of bad options with exit code 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include "RunProgram.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#ifndef TOWER_PATH
#error "TOWER_PATH must name the tower binary"
#endif

namespace {

namespace fs = std::filesystem;

// The fields are filled by position in tower(), in the order exit code, standard output, standard
// error. Both texts are strings, so swapping them here would still compile and mix the two up. The
// -1 stands until a run supplies its own code.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes exact for comparing tower files. A file that cannot be opened reads
// as an empty string, not an error, so a test that compares two files first asserts that its
// reference text is not empty.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs tower with `args` (an argument vector, no shell), keeping its
// standard error apart.
GameRun tower(std::vector<std::string> args) {
    // The process id keeps test processes running side by side from writing to the same file.
    // Within one process the runs follow each other, and each removes its file after reading it.
    const std::string errPath = ::testing::TempDir() + "tower_stderr_" + std::to_string(getpid());
    // By convention the first entry of an argument vector is the program itself. `args` is a copy,
    // so the caller's list stays as it was.
    args.insert(args.begin(), TOWER_PATH);
    const testsupport::ProgramRun ran = testsupport::runProgram(std::move(args), errPath);
    GameRun run{ran.exitCode, ran.out, readText(errPath)};
    fs::remove(errPath);
    return run;
}

// Counts newline characters, so text without a final newline counts one less: "a\nb" gives 1 and
// "a" gives 0. A refusal therefore has to end its line to count as one.
std::size_t lineCount(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

// A fresh, empty data folder per test and name.
std::string freshFolder(const std::string& name) {
    // gtest gives a null pointer here outside a running test, so this may be called only from
    // within one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(::testing::TempDir()) / (std::string("tower_") + test->name() + "_" + name);
    // Folders are left behind after a test. Without this removal, a repeated run would find the
    // earlier level and load it instead of building one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

// `parsed` tells a real line of zeros from output that did not match. `playerMs` is -1 when the
// line has no player figure; the pattern admits no minus sign, so a parsed figure cannot be
// mistaken for it.
struct Stats {
    bool parsed = false;
    int level = 0;
    long frames = 0;
    double levelStartMs = 0, frameCpuMs = 0, frameWallMs = 0, peakMb = 0, playerMs = -1;
    long drawCallsMedian = 0, drawCallsMax = 0;
};

Stats parseStats(const std::string& out) {
    // The whole output must be this one line, its newline included; anything printed before or
    // after it leaves `parsed` false. The capture groups are numbered in the order of the text, so
    // a figure added in the middle shifts the numbers used below. Being static, the pattern is
    // compiled once.
    static const std::regex line(
        R"(^stats: level (\d+), frames (\d+), level start ([0-9.]+) ms, draw calls per frame median (\d+) max (\d+), )"
        R"(frame cpu median ([0-9.]+) ms \(wall ([0-9.]+) ms\), peak memory ([0-9.]+) MB)"
        R"((?:, automatic player cpu ([0-9.]+) ms a frame)?\n$)");
    std::smatch m;
    Stats s;
    if (!std::regex_match(out, m, line)) return s;
    s.parsed = true;
    s.level = std::stoi(m[1]);
    s.frames = std::stol(m[2]);
    s.levelStartMs = std::stod(m[3]);
    s.drawCallsMedian = std::stol(m[4]);
    s.drawCallsMax = std::stol(m[5]);
    s.frameCpuMs = std::stod(m[6]);
    s.frameWallMs = std::stod(m[7]);
    s.peakMb = std::stod(m[8]);
    // The ninth group is optional. Unmatched it converts to an empty string, on which std::stod
    // would throw, hence the test first.
    s.playerMs = m[9].matched ? std::stod(m[9]) : -1.0;
    return s;
}

// Starts directly in the level, so no menu has to be pressed, and fixes all but folder and seed.
// Two runs can then differ in those two only.
GameRun headlessRun(const std::string& folder, const std::string& seed) {
    return tower(
        {"--headless", "--scene", "play", "--frames", "30", "--stats", "--seed", seed, "--data-dir", folder});
}

TEST(GameBinaryTest, FirstRunBuildsLevelOneAndPrintsTheStatsLine) {
    const std::string folder = freshFolder("data");
    const GameRun run = headlessRun(folder, "7");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const Stats stats = parseStats(run.out);
    ASSERT_TRUE(stats.parsed) << "stdout: " << run.out;
    EXPECT_EQ(stats.level, 1);
    EXPECT_EQ(stats.frames, 30);
    // Times and memory vary with the machine, so they are only held to lower bounds.
    EXPECT_GT(stats.levelStartMs, 0.0);
    EXPECT_GT(stats.drawCallsMedian, 0) << "the steady frames draw the level";
    EXPECT_GE(stats.drawCallsMax, stats.drawCallsMedian);
    EXPECT_GT(stats.frameCpuMs, 0.0);
    EXPECT_GT(stats.frameWallMs, 0.0);
    EXPECT_GT(stats.peakMb, 1.0);
    for (const char* file : {"pi.dat", "sp.dat", "hl.dat"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / file)) << file;
}

TEST(GameBinaryTest, FramesCountFromTheFirstOneAfterTheMerges) {
    // Frame 1 places the pieces, frame 2 merges them, frame 3 is steady.
    const std::string a = freshFolder("a"), b = freshFolder("b");
    // Each call gets its own folder: in a shared one the second run would load the first one's
    // level instead of building it.
    auto statsAfter = [](const char* frames, const std::string& folder) {
        return parseStats(
            tower({"--headless", "--scene", "play", "--frames", frames, "--stats", "--seed", "7", "--data-dir", folder})
                .out);
    };
    const Stats two = statsAfter("2", a);
    const Stats three = statsAfter("3", b);
    // Needed before the zero checks, which an unparsed Stats would pass with its default values.
    ASSERT_TRUE(two.parsed && three.parsed);
    // Two frames leave no steady frame to measure, so the figures stay zero; the third frame gives
    // the first sample.
    EXPECT_EQ(two.drawCallsMax, 0);
    EXPECT_DOUBLE_EQ(two.frameCpuMs, 0.0);
    EXPECT_DOUBLE_EQ(two.frameWallMs, 0.0);
    EXPECT_GT(three.drawCallsMax, 0);
    EXPECT_GT(two.levelStartMs, 0.0) << "the level start is timed on frame 1";
}

TEST(GameBinaryTest, SecondRunLoadsTheSavedLevel) {
    const std::string folder = freshFolder("data");
    ASSERT_EQ(headlessRun(folder, "7").exitCode, 0);
    // Kept before the second run, which would overwrite the file if it built a level anew.
    const std::string towerFile = readText(folder + "/pi.dat");
    ASSERT_FALSE(towerFile.empty());
    // Another seed: a level generated anew would not have the same bytes.
    const GameRun again = headlessRun(folder, "8");
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(parseStats(again.out).level, 1) << again.out;
    // Comparing inside EXPECT_TRUE keeps gtest from printing the binary contents on failure.
    EXPECT_TRUE(readText(folder + "/pi.dat") == towerFile) << "the tower file was written anew";
}

TEST(GameBinaryTest, SameSeedGivesTheSameTowerFile) {
    // Three folders, so that no run loads a level another one saved. The third, with a different
    // seed, rules out a tower file that ignores the seed.
    const std::string a = freshFolder("a"), b = freshFolder("b"), c = freshFolder("c");
    ASSERT_EQ(headlessRun(a, "7").exitCode, 0);
    ASSERT_EQ(headlessRun(b, "7").exitCode, 0);
    ASSERT_EQ(headlessRun(c, "8").exitCode, 0);
    const std::string first = readText(a + "/pi.dat");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(readText(b + "/pi.dat") == first);
    EXPECT_FALSE(readText(c + "/pi.dat") == first) << "the seed chooses the level";
}

TEST(GameBinaryTest, BadOptionsGiveOneLineAndExitCode2) {
    const std::string folder = freshFolder("data");
    // Each entry is a complete argument list. The screenshot path lies in the test's folder, so a
    // picture written in spite of the refusal would show up in the final emptiness check.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--frames", "0"},
        {"--headless", "--frames", "x"},
        {"--headless", "--size", "12"},
        {"--headless", "--size", "0x100"},
        {"--scene", "attic"},
        {"--seed", "-1"},
        {"--seed", "seven"},
        {"--headless", "--screenshot", folder + "/shot.png"},
        {"--headless", "--msaa", "2"},
        {"--gl", "vulkan"},
        {"--msaa", "3"},
        {"--headless", "extra"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        const GameRun run = tower(args);
        EXPECT_EQ(run.exitCode, 2) << shown << run.err;
        EXPECT_EQ(lineCount(run.err), 1u) << shown << run.err;
        EXPECT_TRUE(run.out.empty()) << shown << run.out;
    }
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing ran";
}

TEST(GameBinaryTest, TheGameStartsInTheMenuAndBuildsNoLevelBeforeAPress) {
    const std::string folder = freshFolder("data");
    const GameRun run = tower({"--headless", "--frames", "30", "--stats", "--data-dir", folder});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Stats stats = parseStats(run.out);
    // Must come before the level check, since an unparsed Stats also has level 0.
    ASSERT_TRUE(stats.parsed) << run.out;
    EXPECT_EQ(stats.level, 0) << "the menu waits for the consent answer";
    EXPECT_FALSE(fs::exists(fs::path(folder) / "pi.dat")) << "no level was started";
}

// The automatic player's planning runs after the game's frame: --stats keeps
// it out of the frame's figure and gives it one of its own.
TEST(GameBinaryTest, WithTheAutomaticPlayerTheStatsLineGivesThePlayersTimeApart) {
    const std::string folder = freshFolder("data");
    const GameRun run = tower({"--headless", "--autoplay", "--stats", "--seed", "1", "--data-dir", folder});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // With the automatic player more output may follow the statistics, while parseStats accepts
    // one line only, so the text is cut after the first newline. With no newline, find gives npos,
    // adding 1 wraps to 0, and the empty text fails the parse.
    const std::string statsLine = run.out.substr(0, run.out.find('\n') + 1);
    const Stats stats = parseStats(statsLine);
    ASSERT_TRUE(stats.parsed) << run.out;
    EXPECT_EQ(stats.level, 1);
    EXPECT_GT(stats.playerMs, 0.0) << statsLine;
    EXPECT_EQ(parseStats(headlessRun(freshFolder("plain"), "1").out).playerMs, -1.0) << "no player, no figure";
}

// The help text of one option: its line and the indented lines after it.
std::string helpOf(const std::string& help, const std::string& option) {
    // The space or newline required after the name keeps an option from matching a longer one:
    // "--data" would not find "--data-dir". The name goes into the pattern as it is, so it must
    // hold no regex special characters.
    const std::regex start("(^|\n)  (-h,)?" + option + "[ \n]");
    std::smatch m;
    if (!std::regex_search(help, m, start)) return {};
    const std::size_t from = std::size_t(m.position(0)) + m.length(0);
    const std::size_t next = help.find("\n  -", from);
    const std::size_t blank = help.find("\n\n", from);
    // The text ends at the next option or at a blank line, whichever comes first. If neither
    // follows, both are npos and substr stops at the end of the help.
    return help.substr(from, std::min(next, blank) - from);
}

TEST(GameBinaryTest, HelpNamesTheGameAndBackendOptionsAndEachValueItsDefault) {
    const GameRun run = tower({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--stats", "--gallery", "--autoplay"})
        EXPECT_FALSE(helpOf(run.out, option).empty()) << option << " in\n" << run.out;
    // These options take a value, so their help must also mention a default; the switches above
    // only need some text.
    for (const char* option :
         {"--scene", "--seed", "--levels", "--frames", "--size", "--data-dir", "--screenshot", "--msaa", "--gl"}) {
        const std::string text = helpOf(run.out, option);
        EXPECT_FALSE(text.empty()) << option << " in\n" << run.out;
        EXPECT_NE(text.find("default"), std::string::npos) << option << " says no default: " << text;
    }
}

}  // namespace

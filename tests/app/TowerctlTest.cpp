// Runs the built towerctl binary: the summary line, the floor text, numbers
// read as decimal, and the one-line errors with exit code 2 for bad
// arguments and bad tape files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#ifndef TOWERCTL_PATH
#error "TOWERCTL_PATH must name the towerctl binary"
#endif

namespace {

// Runs the tool as a child process through the shell and judges it by its exit code and printed
// text alone. Each test writes an argument string, with any tape first saved by writeTemp, and
// hands it to towerctl(), which returns a ToolRun to search or count lines in. Argument strings
// reach the shell as they stand, so a path inside one needs its own single quotes. Outputs of two
// runs are compared only after the elapsed time is cut off.
struct ToolRun {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

ToolRun towerctl(const std::string& arguments) {
    // popen captures standard output only; 2>&1 brings error lines into the same text, so the line
    // counts below cover both.
    const std::string command = std::string("'") + TOWERCTL_PATH + "' " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // pclose waits for the child and returns a wait status, not the exit code, so it has to be
    // unpacked. The code stays -1 if the shell could not be started or did not exit normally,
    // which no test expects.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The unnamed stream is closed at the end of its statement, so the text is on disk before the tool
// opens it. Reusing a name overwrites the earlier file.
std::string writeTemp(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "towerctl_" + name;
    std::ofstream(path) << text;
    return path;
}

// Counts newline characters: a last line without one is not counted, so expecting 1 also demands
// that the line is terminated.
std::size_t lineCount(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

TEST(TowerctlGenerateTest, PrintsOneSummaryLine) {
    const ToolRun run = towerctl("generate --level 5 --seed 3");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(lineCount(run.out), 1u);
    for (const char* field : {"floors 5,", "road cells ", "dead ends ", "target points ", "special points ",
                              "shortcuts ", "platforms ", "bricks ", "attempts ", " ms"}) {
        EXPECT_NE(run.out.find(field), std::string::npos) << field << " in " << run.out;
    }
}

TEST(TowerctlGenerateTest, SameSeedOrTapeGivesTheSameLevel) {
    // The time follows the last comma and varies between runs; everything before that comma must
    // match.
    auto withoutTime = [](std::string s) { return s.substr(0, s.rfind(',')); };
    EXPECT_EQ(withoutTime(towerctl("generate --level 8 --seed 11").out),
              withoutTime(towerctl("generate --level 8 --seed 11").out));
    // Eight numbers split by commas, spaces, a tab and a newline, so every one of these has to
    // work as a separator.
    const std::string tape = writeTemp("tape.txt", "3, 1 4\n1,5 9 2\t6\n");
    const ToolRun a = towerctl("generate --level 4 --tape '" + tape + "'");
    EXPECT_EQ(a.exitCode, 0) << a.out;
    EXPECT_EQ(withoutTime(a.out), withoutTime(towerctl("generate --level 4 --tape '" + tape + "'").out));
}

TEST(TowerctlGenerateTest, TextShowsEveryFloorWithALegend) {
    const ToolRun run = towerctl("generate --level 3 --seed 5 --text");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("legend:"), std::string::npos);
    // For three floors this is 1 + 1 + 24 = 26 lines.
    EXPECT_EQ(lineCount(run.out), 1u + 1u + 3u * 8u);  // summary, legend, 3 x (title + 7 rows)
    EXPECT_LT(run.out.find("floor 2"), run.out.find("floor 0")) << "top floor first";
    // Starts after the legend line, so letters in the summary or legend are not counted as cells.
    const std::string grids = run.out.substr(run.out.find('\n', run.out.find("legend:")));
    EXPECT_EQ(std::count(grids.begin(), grids.end(), 'E'), 1) << "exactly one end cell";
    EXPECT_LE(std::count(grids.begin(), grids.end(), 'S'), 1);
}

TEST(TowerctlArgumentsTest, NumbersAreDecimal) {
    const std::string data = ::testing::TempDir() + "towerctl_decimal_data";
    // Read as octal, 010 would give 8 floors instead of 10. The long seed is 2^64 - 1, the largest
    // unsigned 64-bit value.
    const std::pair<std::string, std::vector<const char*>> accepted[] = {
        {"generate --level 010 --seed 1", {"floors 10,"}},
        {"generate --level 3 --seed 18446744073709551615", {"floors 3,"}},
        {"new-level --level 04 --seed 1 --hero-floor 03 --data '" + data + "'",
         {"hero placed on floor 3", "level 4: wrote"}},
    };
    for (const auto& [arguments, shown] : accepted) {
        const ToolRun run = towerctl(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments << ": " << run.out;
        for (const char* text : shown) EXPECT_NE(run.out.find(text), std::string::npos) << arguments << ": " << run.out;
    }
    auto withoutTime = [](std::string s) { return s.substr(0, s.rfind(',')); };
    EXPECT_EQ(withoutTime(towerctl("generate --level 6 --seed 010").out),
              withoutTime(towerctl("generate --level 6 --seed 10").out));
}

TEST(TowerctlGenerateTest, BadArgumentsGiveOneLineAndExitCode2) {
    // Holds separators but no number, so there is nothing to play from the tape.
    const std::string empty = writeTemp("empty.txt", " ,\n");
    const std::string negative = writeTemp("negative.txt", "1 -2 3");
    const std::string words = writeTemp("words.txt", "1 two 3");
    const std::string huge = writeTemp("huge.txt", "184467440737095516160");
    const std::string untouched = ::testing::TempDir() + "towerctl_refused_data";
    // A folder left by an earlier run would make the final existence check fail wrongly.
    std::filesystem::remove_all(untouched);
    // The refused seed 18446744073709551616 is 2^64, one more than the largest accepted above. The
    // quoted '' reaches the tool as an empty argument, and the last entry runs it with none.
    const std::string cases[] = {
        "generate --level 0",
        "generate --level -4",
        "generate --level x",
        "generate",
        "generate --level 3 --bogus",
        "generate --level 0x10",
        "generate --level 10001",
        "generate --level 3 --seed -1",
        "generate --level 3 --seed 0x10",
        "generate --level 3 --seed 18446744073709551616",
        "new-level --level 0x3 --data '" + untouched + "'",
        "new-level --level 3 --hero-floor 0x1 --data '" + untouched + "'",
        "new-level --level 3 --data ''",
        "generate --level 3 --seed 1 --tape '" + empty + "'",
        "generate --level 3 --tape /nonexistent/tape.txt",
        "generate --level 3 --tape '" + empty + "'",
        "generate --level 3 --tape '" + negative + "'",
        "generate --level 3 --tape '" + words + "'",
        "generate --level 3 --tape '" + huge + "'",
        "frobnicate",
        "",
    };
    for (const std::string& arguments : cases) {
        const ToolRun run = towerctl(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << ": " << run.out;
        EXPECT_EQ(lineCount(run.out), 1u) << arguments << ": " << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(untouched)) << "a refused new-level writes nothing";
}

}  // namespace

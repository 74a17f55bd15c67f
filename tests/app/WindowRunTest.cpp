// Runs the built game binary `tower` in a window (the test runs under
// xvfb-run with Mesa's software GL): with --autoplay a --screenshot is of
// the last frame the automatic player played, not of the first, and the
// driver's notice about the options the game sets stays out of the
// player's terminal.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include "RunProgram.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#ifndef TOWER_PATH
#error "TOWER_PATH must name the tower binary"
#endif

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

GameRun tower(std::vector<std::string> args) {
    const std::string errPath = ::testing::TempDir() + "tower_window_stderr_" + std::to_string(getpid());
    args.insert(args.begin(), TOWER_PATH);
    const testsupport::ProgramRun ran = testsupport::runProgram(std::move(args), errPath);
    std::ifstream in(errPath, std::ios::binary);
    GameRun run{ran.exitCode, ran.out, {std::istreambuf_iterator<char>(in), {}}};
    fs::remove(errPath);
    return run;
}

std::string freshFolder(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("tower_window_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

Picture load(const std::string& path) {
    Picture p;
    int channels = 0;
    p.rgb.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 3));
    return p;
}

// The share of pixels whose colour differs by more than a little.
double differingShare(const Picture& a, const Picture& b) {
    const std::size_t pixels = std::size_t(a.width) * std::size_t(a.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        int distance = 0;
        for (std::size_t c = 0; c < 3; ++c) distance += std::abs(int(a.rgb.get()[3 * i + c]) - int(b.rgb.get()[3 * i + c]));
        differing += distance > 24 ? 1 : 0;
    }
    return double(differing) / double(pixels);
}

long framesOf(const std::string& out) {
    static const std::regex line(R"((^|\n)stats: level \d+, frames (\d+),)");
    std::smatch m;
    return std::regex_search(out, m, line) ? std::stol(m[2]) : -1;
}

TEST(WindowRunTest, AnAutoplayScreenshotShowsTheLastFramePlayedAndTheDriverKeepsQuiet) {
    const std::string played = freshFolder("played"), first = freshFolder("first");
    const std::string common[] = {"--size", "540x960", "--seed", "1", "--stats"};
    std::vector<std::string> autoplay(std::begin(common), std::end(common));
    for (const char* a : {"--autoplay", "--screenshot"}) autoplay.push_back(a);
    autoplay.insert(autoplay.end(), {played + "/shot.png", "--data-dir", played});
    std::vector<std::string> firstFrame(std::begin(common), std::end(common));
    firstFrame.insert(firstFrame.end(), {"--screenshot", first + "/shot.png", "--data-dir", first});

    const GameRun run = tower(autoplay);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("autoplay: level 1 finished yes"), std::string::npos) << run.out;
    EXPECT_GT(framesOf(run.out), 60) << run.out;
    const GameRun one = tower(firstFrame);
    ASSERT_EQ(one.exitCode, 0) << one.out << one.err;
    EXPECT_EQ(framesOf(one.out), 1) << "alone, a screenshot is of the first frame: " << one.out;

    const Picture last = load(played + "/shot.png"), start = load(first + "/shot.png");
    ASSERT_TRUE(last.rgb && start.rgb) << "a screenshot was not written";
    ASSERT_EQ(last.width, 540);
    ASSERT_EQ(last.height, 960);
    ASSERT_EQ(start.width, last.width);
    ASSERT_EQ(start.height, last.height);
    // The first frame is the consent question over the menu; the last one
    // the finished level.
    EXPECT_GT(differingShare(last, start), 0.2);

    for (const GameRun* r : {&run, &one})
        EXPECT_EQ(r->err.find("ATTENTION"), std::string::npos) << "the driver's notice reached stderr: " << r->err;
    fs::remove_all(played);
    fs::remove_all(first);
}

}  // namespace

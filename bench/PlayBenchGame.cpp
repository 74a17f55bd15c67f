// The play benchmarks' game and frame clock (see the header).
#include "PlayBenchGame.h"

#include "PlaySceneFixture.h"
#include "app/game/GameSetup.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <utility>

namespace bench {

namespace {

// Starts the game on a headless backend with a portrait screen and fixed time steps, runs it until
// its level stands, and measures single frames after that. PlayGame owns backend and engine, while
// FrameClock only borrows the game, so the game must outlive the clock. Level folders are
// generated once and handed out as copies.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Frames allowed for the start and the camera's opening turn.
constexpr int kStandLimit = 600;

engine::HeadlessOptions optionsFor(const std::string& folder) {
    engine::HeadlessOptions options;
    options.screen = engine::fullScreenMetrics(kWidth, kHeight);
    options.timeStep = 1.0 / 60.0;
    options.dataFolder = folder;
    return options;
}

}  // namespace

PlayGame::PlayGame(const std::string& folder) : backend(optionsFor(folder)), engine(&backend) {
    game::setUpGame(engine, game::playStart());
    engine.init();
}

PlayGame::~PlayGame() { engine.shutdown(); }

// runUntil answers the frame count, 1 to 600, or -1, so a level that stands on the last allowed
// frame still counts.
bool PlayGame::standLevel() { return runUntil([&] { return levelStands(engine); }, kStandLimit, [&] { frame(); }) >= 0; }

std::string freshLevelCopy(int level, std::uint64_t seed, const std::string& name) {
    // Generated once per process and level.
    static std::map<std::pair<int, std::uint64_t>, std::string> saved;
    std::string& source = saved[{level, seed}];
    // operator[] inserts an empty string for a new key, which marks this level and seed as not
    // generated yet.
    if (source.empty()) source = savedLevelFolder(level, seed);
    return copyFolder(source, name);
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

FrameClock::FrameClock(PlayGame& game) : game_(game), endCpu_(std::make_shared<double>(0.0)) {
    game_.engine.addAfterFrameHook([end = endCpu_] { *end = threadCpuSeconds(); });
}

FrameTime FrameClock::frame() {
    const double started = threadCpuSeconds();
    game_.frame();
    // The hook writes endCpu_ while the frame runs, so both figures are read only after it.
    return FrameTime{game_.engine.lastFrameWallSeconds() * 1000.0, (*endCpu_ - started) * 1000.0};
}

Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // 1, 2, 4, 10 give 0.5 * (2 + 4) = 3; 1, 2, 10 give the middle value, 2.
    const double median = n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    return Spread{median, values.back()};
}

}  // namespace bench

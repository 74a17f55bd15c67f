// The game's entry point on the desktop: reads the command line (see
// --help), seeds the random source when asked, and hands over to the
// desktop backend's window or, with --headless, to the window-less loop;
// prints the statistics line on exit with --stats and the automatic
// player's lines with --autoplay. The data folder is held for the whole run
// (one game per folder). Exit codes: 0 done (with --autoplay: the level, or
// every level of --levels, finished), 1 no display / context / data folder /
// screenshot (with --autoplay also: a level not finished), 2 bad options, 3
// the data folder is in use by another game (nothing was written). Must not
// hold game logic.
#include "app/game/GameOptions.h"
#include "app/game/GameSetup.h"
#include "app/game/LevelCheckLine.h"
#include "app/game/RunStats.h"
#include "play/Main.h"
#include "play/SceneNumbers.h"
#include "app/game/autoplay/AutoplayHands.h"
#include "engine/backend/RunApp.h"
#include "engine/platform/Platform.h"
#include "engine/backend/headless/HeadlessRunApp.h"
#include "model/RandomSource.h"
#include "model/Tower.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "fileio/AtomicFile.h"
#include "fileio/FolderLock.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string programName(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr) return std::filesystem::path(argv[0]).filename().string();
    return "tower";
}

int runWindow(const std::string& program, const game::GameOptions& options, const engine::App& app) {
#if TOWER_GAME_HAS_WINDOW
    std::vector<std::string> args{program};
    for (std::string& arg : game::desktopArguments(options)) args.push_back(std::move(arg));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return engine::runApp(int(args.size()), argv.data(), app);
#else
    (void)options;
    (void)app;
    std::fprintf(stderr, "%s: this build has no window; run it with --headless\n", program.c_str());
    return 1;
#endif
}

constexpr int FolderInUseExitCode = 3;

// One game per data folder: a second one must not interleave its saves with
// the first's. The lock is the system's, so a crash never leaves it behind.
// A folder that cannot be made or locked for another reason is left to the
// backend and the saves to report.
bool holdDataFolder(const std::string& program, const game::GameOptions& options, fileio::FolderLock& lock) {
    const std::string folder = options.dataDir.empty() ? engine::userDataFolder("tower") : options.dataDir;
    if (!fileio::makeDirectories(folder)) return true;
    lock = fileio::FolderLock::take(folder);
    if (lock.status() != fileio::FolderLock::Status::InUse) return true;
    std::fprintf(stderr, "%s: the data folder %s is in use by another game; close it first\n", program.c_str(),
                 folder.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = programName(argc, argv);
    const game::GameOptionsResult parsed =
        game::parseGameOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), program);
    if (parsed.status == game::GameOptionsResult::Status::Help) {
        std::fputs(parsed.message.c_str(), stdout);
        return 0;
    }
    if (parsed.status == game::GameOptionsResult::Status::Error) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), parsed.message.c_str());
        return 2;
    }
    const game::GameOptions& options = parsed.options;
    fileio::FolderLock folderLock;
    if (!options.start.gallery && !holdDataFolder(program, options, folderLock)) return FolderInUseExitCode;
    if (options.seed) game::Tower::installRandomSource(std::make_unique<game::Pcg32Random>(*options.seed));

    game::RunStats stats;
    game::autoplay::AutoplayRun autoplay;
    autoplay.wanted = options.levels;
    bool started = false;
    engine::App app;
    app.name = "tower";  // the data folder keeps the program's name
    app.title = "Tower";  // the game's name as its menu shows it
    app.start = [&](engine::Engine& engine) {
        game::setUpGame(engine, options.start);
        if (options.stats) stats.attach(engine);
        if (options.autoplay) {
            // In a row, each level's line as it ends: a long run shows its progress.
            // After each, whether its saves still load, its wall time and the memory now.
            using Report = game::autoplay::AutoplayReport;
            auto lastEnd = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
            engine::Engine* e = &engine;
            std::function<void(const Report&)> printLine = [e, lastEnd](const Report& level) {
                const auto now = std::chrono::steady_clock::now();
                const double wall = std::chrono::duration<double>(now - *lastEnd).count();
                *lastEnd = now;
                std::printf("%s\n", game::autoplay::autoplayLine(level).c_str());
                const game::Main* main = game::Main::immortal;
                const std::string failed = main != nullptr ? game::saveFailureReason(main->saveStatus.failure) : "";
                if (const engine::Platform* platform = engine::Platform::of(e))
                    std::printf("%s\n",
                                game::levelCheckLine(level.level, platform->dataFolder(), wall, failed).c_str());
                std::fflush(stdout);
            };
            game::autoplay::startAutoplay(engine, &autoplay, options.levels > 0 ? printLine : nullptr);
        }
        started = true;
    };
    const int exitCode = options.headless ? engine::runHeadlessApp(game::headlessOptions(options, app.name), app)
                                          : runWindow(program, options, app);
    if (options.stats && started) {
        game::RunFigures figures = stats.finish();
        if (options.autoplay && autoplay.playerFrames > 0)
            figures.playerMillisecondsPerFrame = autoplay.playerCpuSeconds * 1000.0 / double(autoplay.playerFrames);
        std::printf("%s\n", game::statsLine(figures).c_str());
    }
    if (options.autoplay && started) {
        if (options.levels == 0) {
            const game::autoplay::AutoplayReport closing = game::autoplay::closingReport(
                autoplay.played.empty() ? autoplay.current : autoplay.played.front());
            std::printf("%s\n", game::autoplay::autoplayLine(closing).c_str());
            if (exitCode == 0) return game::autoplay::autoplayExitCode(closing);
            return exitCode;
        }
        if (!autoplay.over) {
            // The level under way when the frames ran out.
            autoplay.played.push_back(game::autoplay::closingReport(autoplay.current));
            std::printf("%s\n", game::autoplay::autoplayLine(autoplay.played.back()).c_str());
        }
        std::printf("%s\n", game::autoplay::autoplaySummary(autoplay).c_str());
        if (exitCode == 0) return game::autoplay::autoplayExitCode(autoplay);
    }
    return exitCode;
}

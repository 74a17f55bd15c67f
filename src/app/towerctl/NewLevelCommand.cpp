// `towerctl new-level` (see the header).
#include "app/towerctl/NewLevelCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "fileio/AtomicFile.h"
#include "fileio/FolderLock.h"

#include "app/towerctl/RandomOptions.h"
#include "construction/LevelStart.h"
#include "engine/backend/NumberOptions.h"
#include "persistence/RecordReader.h"
#include "play/MainSaves.h"

#include <optional>

namespace towerctl {
namespace {

// Builds a level and saves it, optionally with the hero moved to a chosen floor. The parser fills
// a shared options struct, and the action returned to main reads it later. That action picks the
// random source, checks the floor number and takes the folder lock before the level start may
// write. The hero move comes last because it needs the finished tower, and it saves the hero a
// second time.
struct NewLevelOptions {
    std::int32_t level = 0;
    RandomOptions random;
    std::string data;
    // Empty means the option was not given, so the hero stays where the level start put it; 0 is a
    // real floor.
    std::optional<std::int32_t> heroFloor;  // puts the hero on this floor (0 = the lowest)
};

// A cell of the floor where a hero can stand still: on the road, on the way
// to the end, not in a machine's track or on a stair. The correct way first,
// then any transit cell.
std::optional<game::Coordinates> standingCell(const game::Tower& tower, std::int32_t floor) {
    // The first pass takes only cells with CorrectWay above 0, the second drops that condition.
    // Within a pass the lowest x wins, then the lowest z. With usable cells at x 0, z 3 off the
    // correct way and x 2, z 1 on it, the result is x 2, z 1.
    for (bool correctWayOnly : {true, false})
        for (std::int32_t x = 0; x < tower.X; ++x)
            for (std::int32_t z = 0; z < tower.Z; ++z) {
                const game::Coordinates c(floor, x, z);
                const game::Field& f = tower.at(c);
                if (!f.isTransit || f.ElevatorPanel || f.HorizontalPanel || f.SpecialFunction.isStairs ||
                    (correctWayOnly && f.CorrectWay <= 0))
                    continue;
                return c;
            }
    return std::nullopt;
}

int runNewLevel(const NewLevelOptions& options) {
    std::string error;
    auto source = chooseRandomSource(options.random, error);
    if (!source) {
        std::cerr << "towerctl new-level: " << error << "\n";
        return ExitBadArguments;
    }
    // Checked before the level is built: the data folder is left as it was.
    if (options.heroFloor && (*options.heroFloor < 0 || *options.heroFloor >= options.level)) {
        std::cerr << "towerctl new-level: --hero-floor must be between 0 and " << options.level - 1 << "\n";
        return ExitBadArguments;
    }
    // The folder is the game's: written only while no game (or other tool) holds it.
    if (!fileio::makeDirectories(options.data, &error)) {
        std::cerr << "towerctl new-level: " << error << "\n";
        return ExitBadSaveFile;
    }
    // A named local, so the folder stays locked until return, covering both the level start's
    // saves and the later hero save.
    const fileio::FolderLock lock = fileio::FolderLock::take(options.data);
    if (!lock.held()) {
        std::cerr << "towerctl new-level: " << lock.error() << "; nothing written\n";
        return ExitBadSaveFile;
    }
    // Has to be in place before the level start, which draws its random numbers while building,
    // and the source is moved from here on.
    game::RandomSourceScope scope(std::move(source));
    game::MainState main;
    // The folder keeps a pointer into main, so main must be declared first and outlive it.
    const game::SaveFolder folder(options.data, game::OnDamage::MoveAside, &main.saveSession);
    const game::LevelStartResult started = game::startLevelAnew(main, folder, game::setLists(), options.level);
    for (const std::string& line : started.problems) std::cerr << "towerctl new-level: " << line << "\n";
    for (const std::string& line : started.saves.errors) std::cerr << "towerctl new-level: " << line << "\n";
    // Reported problems alone do not stop the run; only a failed save does.
    if (!started.saves.ok) return ExitBadSaveFile;
    if (options.heroFloor) {
        const std::optional<game::Coordinates> cell = standingCell(*main.tower, *options.heroFloor);
        if (!cell) {
            std::cerr << "towerctl new-level: floor " << *options.heroFloor << " has no cell to stand on\n";
            return ExitBadArguments;
        }
        // Replaces the position in memory only; the save that follows carries it to disk.
        main.tower->heroPosition = game::shareCopy(*cell);
        const game::SaveReport saved = game::saveHeroLocalization(main, folder);
        for (const std::string& line : saved.errors) std::cerr << "towerctl new-level: " << line << "\n";
        if (!saved.ok) return ExitBadSaveFile;
        std::cout << "hero placed on floor " << cell->Y << " at x " << cell->X << ", z " << cell->Z << "\n";
    }
    std::cout << "level " << started.level << ": wrote " << game::TowerFileName << ", " << game::PointsFileName
              << " and " << game::HeroFileName << " in " << options.data << "\n";
    return ExitOk;
}

}  // namespace

Subcommand addNewLevelCommand(CLI::App& parent) {
    // Shared ownership keeps the struct alive after this function returns: the parser writes
    // through references into it, and the action reads it later.
    auto options = std::make_shared<NewLevelOptions>();
    CLI::App* app = parent.add_subcommand("new-level", "Build a level anew and write its save files");
    app->add_option("--level", options->level, "Level number (its floor count)")
        ->required()
        ->transform(engine::decimalNumber(1, game::MaxLevelNumber));
    addRandomOptions(*app, options->random);
    app->add_option("--data", options->data, "Data folder to write pi.dat, sp.dat and hl.dat into")
        ->required()
        ->check(engine::nonEmptyFolder());
    // The parser can only bound the floor by the largest level allowed. runNewLevel compares it
    // with the level actually given, so level 5 accepts 0 to 4.
    app->add_option("--hero-floor", options->heroFloor,
                    "Put the hero on this floor (0 = the lowest) instead of the start, on a road cell")
        ->transform(engine::decimalNumber(0, game::MaxLevelNumber - 1));
    return Subcommand{app, [options] { return runNewLevel(*options); }};
}

}  // namespace towerctl

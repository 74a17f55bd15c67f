// `towerctl new-level` (see the header).
#include "app/towerctl/NewLevelCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/towerctl/RandomOptions.h"
#include "construction/LevelStart.h"
#include "persistence/RecordReader.h"

namespace towerctl {
namespace {

struct NewLevelOptions {
    std::int32_t level = 0;
    RandomOptions random;
    std::string data;
};

int runNewLevel(const NewLevelOptions& options) {
    if (options.level < 1 || options.level > game::MaxLevelNumber) {
        std::cerr << "towerctl new-level: --level must be between 1 and " << game::MaxLevelNumber << ", got "
                  << options.level << "\n";
        return ExitBadArguments;
    }
    std::string error;
    auto source = chooseRandomSource(options.random, error);
    if (!source) {
        std::cerr << "towerctl new-level: " << error << "\n";
        return ExitBadArguments;
    }
    game::RandomSourceScope scope(std::move(source));
    game::MainState main;
    const game::LevelStartResult started =
        game::startLevelAnew(main, game::SaveFolder{options.data}, game::setLists(), options.level);
    for (const std::string& line : started.saves.errors) std::cerr << "towerctl new-level: " << line << "\n";
    if (!started.saves.ok) return ExitBadSaveFile;
    std::cout << "level " << started.level << ": wrote " << game::TowerFileName << ", " << game::PointsFileName
              << " and " << game::HeroFileName << " in " << options.data << "\n";
    return ExitOk;
}

}  // namespace

Subcommand addNewLevelCommand(CLI::App& parent) {
    auto options = std::make_shared<NewLevelOptions>();
    CLI::App* app = parent.add_subcommand("new-level", "Build a level anew and write its save files");
    app->add_option("--level", options->level, "Level number (its floor count), 1 or more")->required();
    addRandomOptions(*app, options->random);
    app->add_option("--data", options->data, "Data folder to write pi.dat, sp.dat and hl.dat into")->required();
    return Subcommand{app, [options] { return runNewLevel(*options); }};
}

}  // namespace towerctl

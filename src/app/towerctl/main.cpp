// towerctl: the command-line tool on the game's core, for tests, benchmarks
// and level designers. Sets up the subcommands (one file each) and maps
// argument errors to a one-line message and exit code 2.
#include <CLI/CLI.hpp>
#include <iostream>
#include <vector>

#include "app/towerctl/CheckCommand.h"
#include "app/towerctl/DumpCommand.h"
#include "app/towerctl/GenerateCommand.h"
#include "app/towerctl/NewLevelCommand.h"
#include "app/towerctl/RewriteCommand.h"
#include "app/towerctl/Subcommand.h"

int main(int argc, char** argv) {
    CLI::App app{"towerctl: generate and inspect tower levels"};
    app.require_subcommand(1);
    const std::vector<towerctl::Subcommand> subcommands{
        towerctl::addGenerateCommand(app), towerctl::addNewLevelCommand(app), towerctl::addDumpCommand(app),
        towerctl::addCheckCommand(app), towerctl::addRewriteCommand(app)};

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // --help
        std::cerr << "towerctl: " << e.what() << "\n";
        return towerctl::ExitBadArguments;
    }
    for (const auto& command : subcommands) {
        if (command.app->parsed()) return command.run();
    }
    return towerctl::ExitBadArguments;
}

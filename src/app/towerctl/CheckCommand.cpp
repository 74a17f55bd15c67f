// `towerctl check` (see the header).
#include "app/towerctl/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "play/SaveCheck.h"

namespace towerctl {
namespace {

// Prints the checker's findings for a folder and turns its verdict into the exit code, once
// parsing has filled in the folder's path.
int runCheck(const std::string& dir) {
    const game::SaveCheck check = game::checkSaveFolder(dir);
    for (const std::string& line : check.lines) std::cout << line << "\n";
    switch (check.verdict) {
        case game::SaveVerdict::Resumes: return ExitOk;
        case game::SaveVerdict::Changes: return ExitBadSaveFile;
        case game::SaveVerdict::NoFolder: return ExitBadArguments;
    }
    // Reached only by a verdict without a case above, which then counts as a bad save.
    return ExitBadSaveFile;
}

}  // namespace

Subcommand addCheckCommand(CLI::App& parent) {
    // Shared because the parser writes the path after this function has returned, and the callback
    // reads it later.
    auto dir = std::make_shared<std::string>();
    CLI::App* app = parent.add_subcommand("check", "Say what the next start of the game will do with a data folder: exit 0 when it resumes the folder as it is, 1 when it sets aside, counts again or rebuilds, 2 when the folder cannot be read");
    app->add_option("DIR", *dir, "The data folder")->required();
    return Subcommand{app, [dir] { return runCheck(*dir); }};
}

}  // namespace towerctl

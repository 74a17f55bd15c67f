// `towerctl check` (see the header).
#include "app/towerctl/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "play/SaveCheck.h"

namespace towerctl {
namespace {

// Prints each line the save folder check returns, then turns its verdict into the exit code:
// ExitBadSaveFile when damaged, ExitOk otherwise.
int runCheck(const std::string& dir) {
    const game::SaveCheck check = game::checkSaveFolder(dir);
    for (const std::string& line : check.lines) std::cout << line << "\n";
    return check.damaged() ? ExitBadSaveFile : ExitOk;
}

}  // namespace

Subcommand addCheckCommand(CLI::App& parent) {
    // Parsing fills this string after the function has returned, so the callback shares its
    // ownership.
    auto dir = std::make_shared<std::string>();
    CLI::App* app = parent.add_subcommand("check", "Load a data folder's save files as the level start would");
    app->add_option("DIR", *dir, "The data folder")->required();
    return Subcommand{app, [dir] { return runCheck(*dir); }};
}

}  // namespace towerctl

// `towerctl new-level`: builds level L anew exactly as the level start does
// (generate, decode, hero on the start cell, counters from the new tower) and
// writes its three save files into a data folder. Writes nothing else.
#pragma once

#include "app/towerctl/Subcommand.h"

namespace towerctl {

Subcommand addNewLevelCommand(CLI::App& parent);

}  // namespace towerctl

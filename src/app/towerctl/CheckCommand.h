// `towerctl check DIR`: loads the three save files as the level start would
// and reports what it found and what the next start would do. Only reads.
#pragma once

#include "app/towerctl/Subcommand.h"

namespace towerctl {

Subcommand addCheckCommand(CLI::App& parent);

}  // namespace towerctl

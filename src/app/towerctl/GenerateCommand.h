// `towerctl generate`: builds a level with the game's own generation loop,
// from a seed, a tape or the clock, and prints its summary (and with --text
// every floor). Must not write save files; later subcommands do that.
#pragma once

#include "app/towerctl/Subcommand.h"

namespace towerctl {

Subcommand addGenerateCommand(CLI::App& parent);

}  // namespace towerctl

// `towerctl rewrite FILE OUT`: reads one save file into the game's own
// records (chosen by its root class) and writes them back to OUT, so a file
// written by .NET's serializer can be carried through our reader and writer.
// Never changes FILE.
#pragma once

#include "app/towerctl/Subcommand.h"

namespace towerctl {

Subcommand addRewriteCommand(CLI::App& parent);

}  // namespace towerctl

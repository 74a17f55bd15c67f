// `towerctl dump FILE`: prints any MS-NRBF file's object graph as JSON
// (classes with their members in order, identity shown). Only reads its input.
#pragma once

#include "app/towerctl/Subcommand.h"

namespace towerctl {

Subcommand addDumpCommand(CLI::App& parent);

}  // namespace towerctl

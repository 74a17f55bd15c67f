// Reading one save file for the inspection subcommands: bounded, never
// moved or changed, and any fault printed as one line naming the file.
#pragma once

#include <string>

#include "nrbf/Reader.h"

namespace towerctl {

struct GraphInput {
    bool ok = false;
    nrbf::ReadResult graph;
};

// Prints "towerctl <command>: FILE: <problem>" on failure.
GraphInput readGraphFile(const char* command, const std::string& path);

}  // namespace towerctl

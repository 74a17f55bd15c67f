// Reading one save file for inspection (see the header).
#include "app/towerctl/SaveFileInput.h"

#include <iostream>

#include "fileio/AtomicFile.h"
#include "persistence/SaveFiles.h"

namespace towerctl {

// Reads a whole file up to the tower size limit and parses it into a graph. The problem string
// carries the state: while it is empty the next step may run, and once set it is printed to
// stderr. The ok flag stays false until both steps succeed, so callers must test it before using
// the graph.
GraphInput readGraphFile(const char* command, const std::string& path) {
    GraphInput input;
    const fileio::ReadResult file = fileio::readWholeFile(path, game::MaxTowerFileBytes);
    std::string problem;
    if (file.status == fileio::ReadStatus::Missing) problem = "no such file";
    else if (file.status == fileio::ReadStatus::TooLarge) problem = "too large for a save file";
    else if (file.status != fileio::ReadStatus::Ok) problem = file.error;
    if (problem.empty()) {
        input.graph = nrbf::readGraph(file.bytes);
        if (!input.graph.ok) problem = "not a readable MS-NRBF file: " + input.graph.error;
    }
    if (!problem.empty()) {
        std::cerr << "towerctl " << command << ": " << path << ": " << problem << "\n";
        return input;
    }
    input.ok = true;
    return input;
}

}  // namespace towerctl

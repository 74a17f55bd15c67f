// `towerctl dump` (see the header).
#include "app/towerctl/DumpCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/towerctl/SaveFileInput.h"
#include "nrbf/JsonDump.h"

namespace towerctl {

// Registers the subcommand and hands back a callback that reads the file into an object graph and
// prints it as JSON, or ends with ExitBadSaveFile before dumping when the read fails.
Subcommand addDumpCommand(CLI::App& parent) {
    // Held by the callback too, because parsing writes it after this function returns.
    auto file = std::make_shared<std::string>();
    CLI::App* app = parent.add_subcommand("dump", "Print an MS-NRBF file's object graph as JSON");
    app->add_option("FILE", *file, "The file to read")->required();
    return Subcommand{app, [file] {
                          GraphInput input = readGraphFile("dump", *file);
                          if (!input.ok) return ExitBadSaveFile;
                          std::cout << nrbf::dumpJson(input.graph.graph) << "\n";
                          return ExitOk;
                      }};
}

}  // namespace towerctl

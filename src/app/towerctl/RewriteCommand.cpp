// `towerctl rewrite` (see the header).
#include "app/towerctl/RewriteCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/towerctl/SaveFileInput.h"
#include "fileio/AtomicFile.h"
#include "fileio/FolderLock.h"
#include "nrbf/Writer.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"

namespace towerctl {
namespace {

// Carries a save file from bytes to a graph, into a game record, back to a new graph and out to
// bytes. The root's class name picks the record type. Reading and conversion finish before the
// output folder is locked, so a bad input ends the run with OUT untouched. An empty error string
// marks a successful conversion.
struct Rewritten {
    std::string error;
    nrbf::Graph graph;
};

Rewritten throughOurRecords(const nrbf::Node* root) {
    // The cast only satisfies the parameter type; the object is used here just to read its class
    // name.
    const nrbf::Object* o = nrbf::asObject(nrbf::Value::node(const_cast<nrbf::Node*>(root)));
    // A root that is not an object gets an empty name, matches no branch and ends in the error at
    // the bottom.
    const std::string root_class = o ? o->className() : std::string();
    if (root_class == "Tower") {
        auto read = game::readTowerRecord(root);
        return read.ok ? Rewritten{{}, game::towerGraph(*read.record)} : Rewritten{read.error, {}};
    }
    if (root_class == "pointsSave") {
        auto read = game::readPointsRecord(root);
        return read.ok ? Rewritten{{}, game::pointsGraph(read.record)} : Rewritten{read.error, {}};
    }
    if (root_class == "heroSave") {
        auto read = game::readHeroRecord(root);
        return read.ok ? Rewritten{{}, game::heroGraph(read.record)} : Rewritten{read.error, {}};
    }
    return {"the root is not a Tower, pointsSave or heroSave", {}};
}

int runRewrite(const std::string& in, const std::string& out) {
    GraphInput input = readGraphFile("rewrite", in);
    // readGraphFile has already printed the reason, so only the exit code is left to give.
    if (!input.ok) return ExitBadSaveFile;
    Rewritten records = throughOurRecords(input.graph.graph.root());
    if (!records.error.empty()) {
        std::cerr << "towerctl rewrite: " << in << ": " << records.error << "\n";
        return ExitBadSaveFile;
    }
    const nrbf::WriteResult bytes = nrbf::writeGraph(records.graph);
    // Into a game's data folder only while no game holds it.
    const fileio::FolderLock lock = fileio::FolderLock::take(fileio::parentOf(out));
    // Only a folder in use stops the write; new-level is stricter and goes on only when the lock
    // is held.
    if (lock.status() == fileio::FolderLock::Status::InUse) {
        std::cerr << "towerctl rewrite: " << out << ": not written: " << lock.error() << "\n";
        return ExitBadSaveFile;
    }
    // A serialising failure is put in the same result type as a file failure, so one check reports
    // both, and OUT is not opened when there are no valid bytes.
    const fileio::WriteResult written =
        bytes.ok ? fileio::writeFileAtomically(out, bytes.bytes) : fileio::WriteResult{false, bytes.error};
    if (!written.ok) {
        std::cerr << "towerctl rewrite: " << out << ": not written: " << written.error << "\n";
        return ExitBadSaveFile;
    }
    return ExitOk;
}

}  // namespace

Subcommand addRewriteCommand(CLI::App& parent) {
    // The lambda shares these strings, since parsing fills them only after this function has
    // returned.
    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    CLI::App* app = parent.add_subcommand("rewrite", "Read a save file into the game's records and write it back");
    app->add_option("FILE", *in, "The save file to read")->required();
    app->add_option("OUT", *out, "Where to write it again")->required();
    return Subcommand{app, [in, out] { return runRewrite(*in, *out); }};
}

}  // namespace towerctl

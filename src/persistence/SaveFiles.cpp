// Writing and reading the save files whole (see the header).
#include "persistence/SaveFiles.h"

#include <cstdlib>

#include "fileio/AtomicFile.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"

namespace game {
namespace {

SaveReport failedWrite(const std::string& fileName, const std::string& error) {
    return SaveReport{false, {fileName + ": not saved: " + error}};
}

SaveReport writeGraphFile(const SaveFolder& folder, const char* fileName, const nrbf::Graph& graph) {
    std::string error;
    if (!fileio::makeDirectories(folder.directory, &error)) return failedWrite(fileName, error);
    nrbf::WriteResult bytes = nrbf::writeGraph(graph);
    if (!bytes.ok) return failedWrite(fileName, bytes.error);
    const fileio::WriteResult written = fileio::writeFileAtomically(folder.path(fileName), bytes.bytes);
    if (!written.ok) return failedWrite(fileName, written.error);
    return {};
}

// Reports the damage, and in the game moves the file out of the way.
template <class T>
Loaded<T> damaged(const SaveFolder& folder, const char* fileName, const std::string& why) {
    Loaded<T> result;
    result.status = LoadStatus::Damaged;
    std::string line = std::string(fileName) + ": cannot be read (" + why + ")";
    if (folder.onDamage == OnDamage::MoveAside) {
        const bool moved = fileio::moveAside(folder.path(fileName), DamagedSuffix);
        line += moved ? std::string(", moved aside as ") + fileName + DamagedSuffix : ", and could not be moved aside";
    }
    line += "; treated as missing";
    result.problems.push_back(std::move(line));
    return result;
}

template <class T, class ReadRecord>
Loaded<T> readGraphFile(const SaveFolder& folder, const char* fileName, std::size_t maxBytes, ReadRecord readRecord) {
    const fileio::ReadResult file = fileio::readWholeFile(folder.path(fileName), maxBytes);
    if (file.status == fileio::ReadStatus::Missing) return {};
    if (file.status == fileio::ReadStatus::TooLarge)
        return damaged<T>(folder, fileName, "larger than " + std::to_string(maxBytes >> 20) + " MiB");
    if (file.status != fileio::ReadStatus::Ok) return damaged<T>(folder, fileName, file.error);
    nrbf::ReadResult graph = nrbf::readGraph(file.bytes);
    if (!graph.ok) return damaged<T>(folder, fileName, graph.error);
    RecordRead<T> record = readRecord(graph.graph.root());
    if (!record.ok) return damaged<T>(folder, fileName, record.error);
    Loaded<T> result;
    result.status = LoadStatus::Loaded;
    result.record = std::move(record.record);
    return result;
}

}  // namespace

void SaveReport::add(const SaveReport& other) {
    ok = ok && other.ok;
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
}

std::string defaultSaveDirectory(const std::string& app) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/" + app;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/" + app;
    return "./" + app;
}

SaveReport writeTowerFile(const SaveFolder& folder, const Tower& tower) {
    return writeGraphFile(folder, TowerFileName, towerGraph(tower));
}

SaveReport writePointsFile(const SaveFolder& folder, const pointsSave& points) {
    return writeGraphFile(folder, PointsFileName, pointsGraph(points));
}

SaveReport writeHeroFile(const SaveFolder& folder, const heroSave& hero) {
    return writeGraphFile(folder, HeroFileName, heroGraph(hero));
}

Loaded<std::unique_ptr<Tower>> readTowerFile(const SaveFolder& folder) {
    return readGraphFile<std::unique_ptr<Tower>>(folder, TowerFileName, MaxTowerFileBytes, readTowerRecord);
}

Loaded<pointsSave> readPointsFile(const SaveFolder& folder) {
    return readGraphFile<pointsSave>(folder, PointsFileName, MaxPointsFileBytes, readPointsRecord);
}

Loaded<heroSave> readHeroFile(const SaveFolder& folder) {
    return readGraphFile<heroSave>(folder, HeroFileName, MaxHeroFileBytes, readHeroRecord);
}

}  // namespace game

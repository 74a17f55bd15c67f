// Writing and reading the save files whole (see the header).
#include "persistence/SaveFiles.h"

#include <cstdlib>

#include "fileio/AtomicFile.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "persistence/TowerFileCodec.h"

namespace game {
namespace {

// Moves whole byte buffers between the save folder and the model, and hands file and format
// failures back as values. Writes meet in writeBytesFile and reads in readBytesFile; the tower
// passes its codec straight to them, while points and hero add the graph step through
// writeGraphFile and readGraphFile. A read goes through the size limit, the decoding and the check
// of the record in that order, and the record is moved into the result only when all three
// succeed. No state is kept between calls; the folder passed in decides the path and what happens
// to a damaged file.
SaveReport failedWrite(const std::string& fileName, const std::string& error) {
    return SaveReport{false, {fileName + ": not saved: " + error}};
}

SaveReport writeBytesFile(const SaveFolder& folder, const char* fileName, const nrbf::WriteResult& bytes) {
    std::string error;
    if (!fileio::makeDirectories(folder.directory, &error)) return failedWrite(fileName, error);
    // Tested before the file is touched, so a record that cannot be encoded leaves the previous
    // save in place.
    if (!bytes.ok) return failedWrite(fileName, bytes.error);
    const fileio::WriteResult written = fileio::writeFileAtomically(folder.path(fileName), bytes.bytes);
    if (!written.ok) return failedWrite(fileName, written.error);
    // A default SaveReport has ok set and no errors, which is what success means to add().
    return {};
}

SaveReport writeGraphFile(const SaveFolder& folder, const char* fileName, const nrbf::Graph& graph) {
    return writeBytesFile(folder, fileName, nrbf::writeGraph(graph));
}

// Reports the damage, and in the game moves the file out of the way.
template <class T>
Loaded<T> damaged(const SaveFolder& folder, const char* fileName, const std::string& why) {
    // The record keeps its default value, which for the tower is a null pointer, so callers must
    // test loaded() before using it.
    Loaded<T> result;
    result.status = LoadStatus::Damaged;
    std::string line = std::string(fileName) + ": cannot be read (" + why + ")";
    if (folder.onDamage == OnDamage::MoveAside) {
        // A failed move changes only the wording of the line; the status stays Damaged either way.
        const bool moved = fileio::moveAside(folder.path(fileName), DamagedSuffix);
        line += moved ? std::string(", moved aside as ") + fileName + DamagedSuffix : ", and could not be moved aside";
    }
    line += "; treated as missing";
    result.problems.push_back(std::move(line));
    return result;
}

// `decode` turns the file's bytes into the record.
template <class T, class Decode>
Loaded<T> readBytesFile(const SaveFolder& folder, const char* fileName, std::size_t maxBytes, Decode decode) {
    const fileio::ReadResult file = fileio::readWholeFile(folder.path(fileName), maxBytes);
    // A default Loaded already has the status Missing and no problem line, so a first start
    // without saves is not reported as damage.
    if (file.status == fileio::ReadStatus::Missing) return {};
    // The shift turns bytes into whole MiB for the message: 512u << 20 prints as 512.
    if (file.status == fileio::ReadStatus::TooLarge)
        return damaged<T>(folder, fileName, "larger than " + std::to_string(maxBytes >> 20) + " MiB");
    if (file.status != fileio::ReadStatus::Ok) return damaged<T>(folder, fileName, file.error);
    RecordRead<T> record = decode(file.bytes);
    if (!record.ok) return damaged<T>(folder, fileName, record.error);
    Loaded<T> result;
    result.status = LoadStatus::Loaded;
    result.record = std::move(record.record);
    return result;
}

template <class T, class ReadRecord>
Loaded<T> readGraphFile(const SaveFolder& folder, const char* fileName, std::size_t maxBytes, ReadRecord readRecord) {
    // Both returns must have the type RecordRead<T>, because the lambda's return type is deduced
    // from them; a readRecord of another type would not compile.
    return readBytesFile<T>(folder, fileName, maxBytes, [&](const std::vector<std::uint8_t>& bytes) {
        nrbf::ReadResult graph = nrbf::readGraph(bytes);
        if (!graph.ok) {
            RecordRead<T> unread;
            unread.error = graph.error;
            return unread;
        }
        // The graph is local to this lambda, so readRecord must take over whatever the record
        // keeps before it returns.
        return readRecord(graph.graph.root());
    });
}

}  // namespace

// One failed part makes the whole report failed, and a later success does not clear it; the error
// lines keep the order in which reports are added.
void SaveReport::add(const SaveReport& other) {
    ok = ok && other.ok;
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME empty and HOME as /h, the
// app name pi gives /h/.local/share/pi.
std::string defaultSaveDirectory(const std::string& app) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/" + app;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/" + app;
    return "./" + app;
}

// The tower file goes through the streaming writer and reader (the same
// bytes as the graph path, at a fraction of the cost); the small points and
// hero files keep the graph path.
SaveReport writeTowerFile(const SaveFolder& folder, const Tower& tower) {
    return writeBytesFile(folder, TowerFileName, encodeTowerFile(tower));
}

SaveReport writePointsFile(const SaveFolder& folder, const pointsSave& points) {
    return writeGraphFile(folder, PointsFileName, pointsGraph(points));
}

SaveReport writeHeroFile(const SaveFolder& folder, const heroSave& hero) {
    return writeGraphFile(folder, HeroFileName, heroGraph(hero));
}

Loaded<std::unique_ptr<Tower>> readTowerFile(const SaveFolder& folder) {
    // The lambda is needed because decodeTowerFile has a second, defaulted parameter, and a
    // default argument is lost when a function is passed by name.
    return readBytesFile<std::unique_ptr<Tower>>(folder, TowerFileName, MaxTowerFileBytes,
                                                 [](const std::vector<std::uint8_t>& bytes) { return decodeTowerFile(bytes); });
}

Loaded<pointsSave> readPointsFile(const SaveFolder& folder) {
    return readGraphFile<pointsSave>(folder, PointsFileName, MaxPointsFileBytes, readPointsRecord);
}

Loaded<heroSave> readHeroFile(const SaveFolder& folder) {
    return readGraphFile<heroSave>(folder, HeroFileName, MaxHeroFileBytes, readHeroRecord);
}

}  // namespace game

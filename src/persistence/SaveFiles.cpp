// Writing and reading the save files whole (see the header).
#include "persistence/SaveFiles.h"

#include "persistence/FileSource.h"

#include <cstdlib>
#include <optional>

#include "fileio/AtomicFile.h"
#include "fileio/FileReader.h"
#include "fileio/FileSet.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "persistence/TowerFileCodec.h"

namespace game {
namespace {

SaveFailure failureOf(fileio::FileError kind) {
    switch (kind) {
        case fileio::FileError::None: return SaveFailure::None;
        case fileio::FileError::NoSpace: return SaveFailure::DiskFull;
        case fileio::FileError::NotWritable: return SaveFailure::NotWritable;
        case fileio::FileError::Other: return SaveFailure::Other;
    }
    return SaveFailure::Other;
}

SaveReport failedWrite(const std::string& fileNames, const std::string& error, SaveFailure failure) {
    return SaveReport{false, {fileNames + ": not saved: " + error}, failure};
}

bool movesAllowed(const SaveFolder& folder) {
    return folder.onDamage == OnDamage::MoveAside &&
           (folder.session == nullptr || folder.session->writesRefused == SaveFailure::None);
}

// Reports the damage, and in the game moves the file out of the way.
template <class T>
Loaded<T> damaged(const SaveFolder& folder, const char* fileName, const std::string& why) {
    Loaded<T> result;
    result.status = LoadStatus::Damaged;
    result.problems.push_back(setAside(folder, fileName, "cannot be read (" + why + ")") + "; treated as missing");
    return result;
}

// A file that may not be opened is whole as far as anyone knows: it stays,
// and so that it is never overwritten the run writes nothing.
template <class T>
Loaded<T> forbidden(const SaveFolder& folder, const char* fileName, const std::string& why) {
    Loaded<T> result;
    result.status = LoadStatus::Forbidden;
    result.problems.push_back(std::string(fileName) + ": cannot be opened (" + why +
                              "); left where it is, and nothing is saved this run");
    if (folder.session != nullptr && folder.session->writesRefused == SaveFailure::None)
        folder.session->writesRefused = SaveFailure::NotWritable;
    return result;
}

// What a file that cannot be read at all comes to; nothing when it may be read.
template <class T>
std::optional<Loaded<T>> unreadable(const SaveFolder& folder, const char* fileName, std::size_t maxBytes,
                                    fileio::ReadStatus status, const std::string& error) {
    switch (status) {
        case fileio::ReadStatus::Missing: return Loaded<T>{};
        case fileio::ReadStatus::Ok: break;
        case fileio::ReadStatus::NoPermission: return forbidden<T>(folder, fileName, error);
        case fileio::ReadStatus::TooLarge:
            return damaged<T>(folder, fileName, "larger than " + std::to_string(maxBytes >> 20) + " MiB");
        case fileio::ReadStatus::NotRegular:
        case fileio::ReadStatus::Refused:
        case fileio::ReadStatus::Error: return damaged<T>(folder, fileName, error);
    }
    return std::nullopt;
}

template <class T>
Loaded<T> loadedOrDamaged(const SaveFolder& folder, const char* fileName, RecordRead<T> record) {
    if (!record.ok) return damaged<T>(folder, fileName, record.error);
    Loaded<T> result;
    result.status = LoadStatus::Loaded;
    result.record = std::move(record.record);
    return result;
}

// What this run meant to save in the file and could not, read in place of
// the stale file; null when the run owes the folder nothing of it.
const std::vector<std::uint8_t>* unsavedBytes(const SaveFolder& folder, const char* fileName) {
    if (folder.session == nullptr) return nullptr;
    const auto kept = folder.session->unsaved.find(fileName);
    return kept != folder.session->unsaved.end() ? &kept->second : nullptr;
}

// `decode` turns the file's bytes into the record.
template <class T, class Decode>
Loaded<T> readBytesFile(const SaveFolder& folder, const char* fileName, std::size_t maxBytes, Decode decode,
                        const fileio::ReadOptions& options = {}) {
    openSaveFolder(folder);
    if (const std::vector<std::uint8_t>* kept = unsavedBytes(folder, fileName))
        return loadedOrDamaged<T>(folder, fileName, decode(*kept));
    const fileio::ReadResult file = fileio::readWholeFile(folder.path(fileName), maxBytes, options);
    if (auto refused = unreadable<T>(folder, fileName, maxBytes, file.status, file.error)) return std::move(*refused);
    return loadedOrDamaged<T>(folder, fileName, decode(file.bytes));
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

std::string namesOf(const std::vector<EncodedFile>& files) {
    std::string names;
    for (const EncodedFile& f : files) names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

// Keeps the set's bytes for the rest of the run, newest first.
void keepUnsaved(SaveSession* session, std::vector<EncodedFile>& files) {
    if (session == nullptr) return;
    for (EncodedFile& f : files) session->unsaved[f.name] = std::move(f.bytes.bytes);
}

}  // namespace

void SaveReport::add(const SaveReport& other) {
    ok = ok && other.ok;
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
    if (failure == SaveFailure::None) failure = other.failure;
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

void openSaveFolder(const SaveFolder& folder) {
    SaveSession* session = folder.session;
    if (session == nullptr || session->opened) return;
    session->opened = true;
    if (folder.onDamage != OnDamage::MoveAside || session->writesRefused != SaveFailure::None) return;
    const fileio::SetRecovery recovery = fileio::recoverFileSet(folder.directory, true);
    session->openingNotes.insert(session->openingNotes.end(), recovery.notes.begin(), recovery.notes.end());
    for (const std::string& name : fileio::removeLeftoverTemporaries(
             folder.directory, {TowerFileName, PointsFileName, HeroFileName}))
        session->openingNotes.push_back(name + ": a temporary file left by a crash; removed");
}

SaveFolder lookAtSaveFolder(const std::string& directory, std::vector<std::string>* notes) {
    SaveFolder folder{directory, OnDamage::LeaveInPlace};
    const fileio::SetRecovery recovery = fileio::recoverFileSet(directory, false);
    folder.readFrom = recovery.wouldBring;
    if (notes != nullptr) notes->insert(notes->end(), recovery.notes.begin(), recovery.notes.end());
    return folder;
}

std::string setAside(const SaveFolder& folder, const char* fileName, const std::string& why) {
    if (!fileio::fileExists(folder.path(fileName))) return "";
    std::string line = std::string(fileName) + ": " + why;
    if (movesAllowed(folder)) {
        const bool moved = fileio::moveAside(folder.path(fileName), DamagedSuffix);
        line += moved ? std::string(", moved aside as ") + fileName + DamagedSuffix : ", and could not be moved aside";
    }
    return line;
}

// The tower file goes through the streaming writer and reader (the same
// bytes as the graph path, at a fraction of the cost); the small points and
// hero files keep the graph path.
EncodedFile encodeTowerSave(const Tower& tower) { return {TowerFileName, encodeTowerFile(tower)}; }

EncodedFile encodePointsSave(const pointsSave& points) { return {PointsFileName, nrbf::writeGraph(pointsGraph(points))}; }

EncodedFile encodeHeroSave(const heroSave& hero) { return {HeroFileName, nrbf::writeGraph(heroGraph(hero))}; }

SaveReport writeSaveSet(const SaveFolder& folder, std::vector<EncodedFile> files) {
    for (const EncodedFile& f : files)
        if (!f.bytes.ok) return failedWrite(f.name, f.bytes.error, SaveFailure::Other);
    SaveSession* session = folder.session;
    // What an earlier failed save still owes goes with this one, so the
    // folder catches up as one set (the tower file included).
    if (session != nullptr) {
        for (auto& [name, bytes] : session->unsaved) {
            bool newer = false;
            for (const EncodedFile& f : files) newer = newer || name == f.name;
            if (!newer) files.push_back(EncodedFile{name == TowerFileName    ? TowerFileName
                                                    : name == PointsFileName ? PointsFileName
                                                                             : HeroFileName,
                                                    nrbf::WriteResult{true, {}, bytes}});
        }
    }
    const std::string names = namesOf(files);
    if (session != nullptr && session->writesRefused != SaveFailure::None) {
        const SaveFailure why = session->writesRefused;
        keepUnsaved(session, files);
        return failedWrite(names, why == SaveFailure::InUse ? "the folder is in use by another game"
                                                            : "a save file in the folder cannot be opened",
                           why);
    }
    openSaveFolder(folder);
    std::string error;
    if (!fileio::makeDirectories(folder.directory, &error)) {
        keepUnsaved(session, files);
        return failedWrite(names, error, SaveFailure::NotWritable);
    }
    std::vector<fileio::SetFile> set;
    for (const EncodedFile& f : files) set.push_back({f.name, &f.bytes.bytes});
    const fileio::SetWriteResult written = fileio::writeFileSet(folder.directory, set);
    if (!written.ok) {
        keepUnsaved(session, files);
        return failedWrite(names, written.error, failureOf(written.kind));
    }
    if (session != nullptr) session->unsaved.clear();
    return {};
}

SaveReport writeTowerFile(const SaveFolder& folder, const Tower& tower) {
    return writeSaveSet(folder, {encodeTowerSave(tower)});
}

SaveReport writePointsFile(const SaveFolder& folder, const pointsSave& points) {
    return writeSaveSet(folder, {encodePointsSave(points)});
}

SaveReport writeHeroFile(const SaveFolder& folder, const heroSave& hero) {
    return writeSaveSet(folder, {encodeHeroSave(hero)});
}

// The largest file, read as a stream: its head says whether it can be a
// tower of the game's at its size before the rest is read, and the
// streaming reader takes the rest a chunk at a time, so the whole file is
// never in memory. Only a stream that reader does not take (another
// program's layout, a damaged file) is read again whole, for the graph path.
Loaded<std::unique_ptr<Tower>> readTowerFile(const SaveFolder& folder) {
    using Read = RecordRead<std::unique_ptr<Tower>>;
    openSaveFolder(folder);
    if (const std::vector<std::uint8_t>* kept = unsavedBytes(folder, TowerFileName))
        return loadedOrDamaged(folder, TowerFileName, decodeTowerFile(*kept));
    fileio::ReadOptions options;
    options.headBytes = TowerFileHeadBytes;
    options.vetHead = checkTowerFileHead;
    const std::string path = folder.path(TowerFileName);
    std::optional<Read> streamed;
    std::string readError;
    {
        fileio::FileReader file(path, MaxTowerFileBytes, options);
        if (auto refused =
                unreadable<std::unique_ptr<Tower>>(folder, TowerFileName, MaxTowerFileBytes, file.status(), file.error()))
            return std::move(*refused);
        FileSource source(file);
        streamed = decodeTowerStream(source);
        if (!streamed && file.failed()) readError = file.error();
    }  // closed before the file may be moved aside
    if (!readError.empty()) return damaged<std::unique_ptr<Tower>>(folder, TowerFileName, readError);
    if (streamed) return loadedOrDamaged(folder, TowerFileName, std::move(*streamed));
    const fileio::ReadResult whole = fileio::readWholeFile(path, MaxTowerFileBytes, options);
    if (auto refused =
            unreadable<std::unique_ptr<Tower>>(folder, TowerFileName, MaxTowerFileBytes, whole.status, whole.error))
        return std::move(*refused);
    return loadedOrDamaged(folder, TowerFileName, decodeTowerGraph(whole.bytes));
}

Loaded<pointsSave> readPointsFile(const SaveFolder& folder) {
    return readGraphFile<pointsSave>(folder, PointsFileName, MaxPointsFileBytes, readPointsRecord);
}

Loaded<heroSave> readHeroFile(const SaveFolder& folder) {
    return readGraphFile<heroSave>(folder, HeroFileName, MaxHeroFileBytes, readHeroRecord);
}

}  // namespace game

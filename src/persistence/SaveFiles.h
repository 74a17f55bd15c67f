// The three save files on disk: where they live, and writing and reading
// each one whole. A write is crash-safe, and the files a save touches
// together are written as one set (fileio/FileSet): after any crash or
// failed write the folder holds the old set or the new one, never a mix.
// A failure is reported with its class and, within a run, the unsaved bytes
// are kept in the run's session, read in place of the files and written
// again with the next save, so the game plays on from what it holds.
// A file that exists but cannot be read (too large, damaged, hostile,
// another layout, not a regular file) is reported and treated as missing;
// the game moves it aside as <name>.damaged so the next start is clean,
// while inspection tools leave it where it is. A file that may not be
// opened (no permission) says nothing of its content: it is reported and
// left alone, and the run writes nothing. The tower file goes through
// TowerFileCodec (streaming, the graph path behind it); the points and hero
// files through the object graph.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/Tower.h"
#include "nrbf/Writer.h"
#include "persistence/SaveRecords.h"

namespace game {

inline constexpr const char* TowerFileName = "pi.dat";
inline constexpr const char* PointsFileName = "sp.dat";
inline constexpr const char* HeroFileName = "hl.dat";
inline constexpr const char* DamagedSuffix = ".damaged";

// Far above what a played level writes (a level-1000 tower file is about
// 28 MB, the highest level's 284 MB), low enough that reading one can never
// exhaust memory.
inline constexpr std::size_t MaxTowerFileBytes = 512u << 20;
inline constexpr std::size_t MaxPointsFileBytes = 16u << 20;
inline constexpr std::size_t MaxHeroFileBytes = 1u << 20;

// $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else ./<app>.
std::string defaultSaveDirectory(const std::string& app);

enum class OnDamage { MoveAside, LeaveInPlace };

// The classes of a save failure a player can act on.
enum class SaveFailure { None, DiskFull, NotWritable, InUse, Other };

// One run's saving in one folder, kept by whoever holds the folder (the
// game's controller, a tool's command).
struct SaveSession {
    // The latest bytes of each save file that could not be written: read in
    // place of the file for the rest of the run and written again, as one
    // set with the files of the next save.
    std::map<std::string, std::vector<std::uint8_t>> unsaved;
    // Set for the whole run when nothing may be written: a save file could
    // not be opened for lack of permission, or another game holds the folder.
    SaveFailure writesRefused = SaveFailure::None;
    // Whether the folder's unfinished set and leftover temporaries were seen
    // to (once, before the first read or write), and what that found.
    bool opened = false;
    std::vector<std::string> openingNotes;
};

struct SaveFolder {
    SaveFolder() = default;
    explicit SaveFolder(std::string dir, OnDamage damage = OnDamage::MoveAside, SaveSession* run = nullptr)
        : directory(std::move(dir)), onDamage(damage), session(run) {}

    std::string directory;
    OnDamage onDamage = OnDamage::MoveAside;
    SaveSession* session = nullptr;
    // Only for a check: save files read from another name (the temporaries
    // an unfinished set would put in place at the next start).
    std::map<std::string, std::string> readFrom;

    std::string path(const char* fileName) const {
        const auto other = readFrom.find(fileName);
        return directory + "/" + (other != readFrom.end() ? other->second : std::string(fileName));
    }
};

struct SaveReport {
    bool ok = true;
    std::vector<std::string> errors;  // one line per failed write
    SaveFailure failure = SaveFailure::None;

    void add(const SaveReport& other);
};

// One save file's name and bytes, ready to be written as part of a set.
struct EncodedFile {
    const char* name = nullptr;
    nrbf::WriteResult bytes;
};
EncodedFile encodeTowerSave(const Tower& tower);
EncodedFile encodePointsSave(const pointsSave& points);
EncodedFile encodeHeroSave(const heroSave& hero);

// Writes the files as one set, together with whatever the session still
// holds unsaved. On success the session holds nothing unsaved; on failure
// it holds the whole set, and the report says why.
SaveReport writeSaveSet(const SaveFolder& folder, std::vector<EncodedFile> files);

// Sees to the folder once per session before its first read or write: an
// unfinished set is put in place (or dropped when it no longer fits), and
// our leftover temporaries are removed. Only for the folder's holder.
void openSaveFolder(const SaveFolder& folder);

// A folder as the next start will find it, for a check that only reads: an
// unfinished set's files are read from its temporaries. `notes` (when
// given) receives what the next start will do about it.
SaveFolder lookAtSaveFolder(const std::string& directory, std::vector<std::string>* notes = nullptr);

enum class LoadStatus {
    Loaded,
    Missing,
    Damaged,    // unreadable content, or not a regular file: set aside by the game
    Forbidden   // may not be opened: left where it is, and the run writes nothing
};

template <class T>
struct Loaded {
    LoadStatus status = LoadStatus::Missing;
    T record{};
    std::vector<std::string> problems;  // one line per damaged or unusable file

    bool loaded() const { return status == LoadStatus::Loaded; }
};

// Single-file writes (each its own set), for tools and tests.
SaveReport writeTowerFile(const SaveFolder& folder, const Tower& tower);
SaveReport writePointsFile(const SaveFolder& folder, const pointsSave& points);
SaveReport writeHeroFile(const SaveFolder& folder, const heroSave& hero);

Loaded<std::unique_ptr<Tower>> readTowerFile(const SaveFolder& folder);
Loaded<pointsSave> readPointsFile(const SaveFolder& folder);
Loaded<heroSave> readHeroFile(const SaveFolder& folder);

// Moves an existing save file aside as <name>.damaged (when the folder
// allows it), answering the report line "<name>: <why>, moved aside as ...";
// "" when there is no such file.
std::string setAside(const SaveFolder& folder, const char* fileName, const std::string& why);

}  // namespace game

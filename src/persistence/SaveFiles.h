// The three save files on disk: where they live, and writing and reading
// each one whole. A write is crash-safe (a temporary file renamed over the
// old one) and its failure is reported, never lost. A file that exists but
// cannot be read (too large, damaged, hostile, another layout) is reported
// and treated as missing; the game moves it aside as <name>.damaged so the
// next start is clean, while inspection tools leave it where it is. The
// tower file goes through TowerFileCodec (streaming, the graph path behind
// it); the points and hero files through the object graph.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/Tower.h"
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

struct SaveFolder {
    std::string directory;
    OnDamage onDamage = OnDamage::MoveAside;

    std::string path(const char* fileName) const { return directory + "/" + fileName; }
};

struct SaveReport {
    bool ok = true;
    std::vector<std::string> errors;  // one line per failed write

    void add(const SaveReport& other);
};

enum class LoadStatus { Loaded, Missing, Damaged };

template <class T>
struct Loaded {
    LoadStatus status = LoadStatus::Missing;
    T record{};
    std::vector<std::string> problems;  // one line per damaged or unusable file

    bool loaded() const { return status == LoadStatus::Loaded; }
};

SaveReport writeTowerFile(const SaveFolder& folder, const Tower& tower);
SaveReport writePointsFile(const SaveFolder& folder, const pointsSave& points);
SaveReport writeHeroFile(const SaveFolder& folder, const heroSave& hero);

Loaded<std::unique_ptr<Tower>> readTowerFile(const SaveFolder& folder);
Loaded<pointsSave> readPointsFile(const SaveFolder& folder);
Loaded<heroSave> readHeroFile(const SaveFolder& folder);

}  // namespace game

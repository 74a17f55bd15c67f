// Writing real levels' save files (see the header).
#include "SeedLevels.h"

#include <filesystem>
#include <memory>

#include "construction/Decoration.h"
#include "construction/LevelStart.h"
#include "model/RandomSource.h"
#include "play/MainSaves.h"
#include "play/MainState.h"

namespace towerfuzz {

SaveFileSet newLevelFiles(int level, std::uint64_t seed, const std::string& scratch, bool nextLevelDue) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Files left by an earlier run must go first, or readFolder could return them as part of this
    // level.
    fs::remove_all(scratch, ignored);
    fs::create_directories(scratch, ignored);
    const game::SaveFolder folder{scratch};
    {
        game::RandomSourceScope scope(std::make_unique<game::Pcg32Random>(seed));
        game::MainState main;
        game::startLevelAnew(main, folder, game::setLists(), level);
        if (nextLevelDue) {
            // The flag is raised after the level start has saved its files, and only the hero's
            // save is called again, so the tower and points files stay those of a fresh level.
            main.loadNextLevel = true;
            game::saveHeroLocalization(main, folder);
        }
    }
    // The contents are copied into memory before the folder is removed.
    SaveFileSet files = readFolder(scratch);
    fs::remove_all(scratch, ignored);
    return files;
}

}  // namespace towerfuzz

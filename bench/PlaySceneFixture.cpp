// The play-scene benchmarks' shared set-up (see the header).
#include "PlaySceneFixture.h"

#include "app/game/StateHook.h"
#include "construction/Decoration.h"
#include "construction/LevelStart.h"
#include "engine/Engine.h"
#include "model/RandomSource.h"
#include "persistence/SaveFiles.h"
#include "play/Main.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// Prepares level folders under the system's temp directory and tells whether a running game has
// its level ready. The folder builders go through freshFolder, which empties and recreates the
// named folder, so using a name again destroys what it held. The state tests read the game's
// global Main and its play-state facts, and levelStands builds on levelBuilt. CameraTurner stands
// apart: it scripts whole drags ahead and feeds them frame by frame.
std::filesystem::path freshFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / ("tower-play-bench-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

std::string savedLevelFolder(int level, std::uint64_t seed) {
    const auto folder = freshFolder("saved-" + std::to_string(level) + "-" + std::to_string(seed));
    // The seeded source must be in place before startLevelAnew runs, or the level would not follow
    // from the seed.
    game::RandomSourceScope scope(std::make_unique<game::Pcg32Random>(seed));
    game::MainState main;
    const game::LevelStartResult started =
        game::startLevelAnew(main, game::SaveFolder{folder.string()}, game::setLists(), level);
    if (!started.saves.ok) throw std::runtime_error("cannot write the save files in " + folder.string());
    return folder.string();
}

std::string nextLevelFolder(int level) {
    const auto folder = freshFolder("next-" + std::to_string(level));
    game::heroSave hero;
    hero.hp = game::shareCopy(game::Coordinates(0, 0, 0));
    hero.loadNextLevel = true;
    // For level 10 the hero file says level 9 with loadNextLevel set, so the start moves on to 10.
    hero.currentLevel = level - 1;
    if (!game::writeHeroFile(game::SaveFolder{folder.string()}, hero).ok)
        throw std::runtime_error("cannot write the hero file in " + folder.string());
    return folder.string();
}

std::string copyFolder(const std::string& from, const std::string& name) {
    const auto folder = freshFolder(name);
    std::filesystem::copy(from, folder, std::filesystem::copy_options::recursive);
    return folder.string();
}

bool levelBuilt(engine::Engine& engine) {
    const game::Main* main = game::Main::immortal;
    if (main == nullptr || !main->firstDrawEND) return false;
    const game::PlayStateFacts facts = game::playStateFacts(engine);
    // No group waits before the first one is placed either, so at least one merged group is
    // required as well.
    return facts.mergedGroups > 0 && facts.waitingGroups == 0;
}

bool levelStands(engine::Engine& engine) {
    const game::Main* main = game::Main::immortal;
    return main != nullptr && !main->LocalizeHero && levelBuilt(engine);
}

CameraTurner::CameraTurner(engine::Vec2 screen, int framesPerSweep)
    : screen_(screen), framesPerSweep_(framesPerSweep) {}

void CameraTurner::feed(std::uint64_t frame, engine::InputFeed& input) {
    // With 60 moves per sweep, frame 0 scripts a drag and sets scriptedUntil_ to 62; frames 1 to
    // 61 only feed it, and frame 62 scripts the drag back.
    if (frame >= scriptedUntil_) {
        // Down, framesPerSweep moves, up: the next sweep starts the frame after.
        const float y = screen_.y * 0.5f;
        const engine::Vec2 left(screen_.x * 0.2f, y);
        const engine::Vec2 right(screen_.x * 0.8f, y);
        script_.drag(frame, rightwards_ ? left : right, rightwards_ ? right : left, framesPerSweep_);
        scriptedUntil_ = frame + std::uint64_t(framesPerSweep_) + 2;
        rightwards_ = !rightwards_;
    }
    script_.feed(frame, input);
}

float cameraYaw(engine::Engine& engine) { return game::playStateFacts(engine).yaw; }

}  // namespace bench

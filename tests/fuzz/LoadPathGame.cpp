// The load path under test (see the header).
#include "LoadPathGame.h"

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/game/GameSetup.h"
#include "app/game/autoplay/AutoplayPilot.h"
#include "app/game/autoplay/FingerEvents.h"
#include "assets/ButtonImages.h"
#include "assets/GameMaterials.h"
#include "construction/DrawTower.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "model/RandomSource.h"
#include "model/Tower.h"
#include "nrbf/Reader.h"
#include "persistence/RecordReader.h"
#include "persistence/SaveFiles.h"
#include "play/Main.h"
#include "play/MainSaves.h"
#include "play/SceneNumbers.h"

namespace towerfuzz {
namespace {

namespace fs = std::filesystem;
using game::autoplay::AutoplayPilot;
using game::autoplay::Gesture;

// An empty scene between two inputs: the previous play scene goes while
// the state it ran on is still there, as it would in the game.
constexpr int kBetweenInputsScene = 90;

// The automatic player's hands as the game's own deliver them (one finger
// event per frame, a new gesture when free), but resettable per input.
class Hands {
public:
    explicit Hands(engine::Engine& engine) : engine_(engine) {}

    void afterFrame() {
        if (!playing_) return;
        AutoplayPilot& pilot = AutoplayPilot::of(engine_);
        if (events_.empty() && !pilot.over()) take(pilot.next());
        if (!events_.empty()) {
            events_.front()(engine_.input());
            events_.pop_front();
        }
    }
    // Every finger still on the screen is lifted; the hands rest.
    void lift() {
        for (auto& event : events_) event(engine_.input());
        events_.clear();
        playing_ = false;
    }
    void startPlaying() { playing_ = true; }

private:
    void take(const Gesture& g) { game::autoplay::appendFingerEvents(g, nextFinger_++, events_); }

    engine::Engine& engine_;
    std::deque<game::autoplay::FingerEvent> events_;
    int nextFinger_ = 1;
    bool playing_ = false;
};

std::string processFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const fs::path base = tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path();
    return (base / ("tower-load-path-" + std::to_string(getpid()))).string();
}

engine::HeadlessOptions headlessOptions(const std::string& folder, const LoadPathSettings& settings) {
    engine::HeadlessOptions options;
    options.dataFolder = folder;
    options.timeStep = settings.timeStep;
    return options;
}

// The hero file's level when it reads as one, else 0.
int heroLevel(const SaveFileSet& files) {
    if (!files.hero()) return 0;
    const nrbf::ReadResult graph = nrbf::readGraph(*files.hero());
    if (!graph.ok) return 0;
    const auto hero = game::readHeroRecord(graph.graph.root());
    return hero.ok ? hero.record.currentLevel : 0;
}

// What each file holds for the game, read before the start as it will read them.
struct Expected {
    game::LoadStatus status[SaveFileSet::Count] = {game::LoadStatus::Missing, game::LoadStatus::Missing,
                                                   game::LoadStatus::Missing};
    bool read[SaveFileSet::Count] = {true, false, false};  // the hero file is always read
    bool towerLoads = false;
};

Expected expectationsOf(const std::string& folder) {
    const game::SaveFolder inspect{folder, game::OnDamage::LeaveInPlace};
    Expected e;
    const auto hero = game::readHeroFile(inspect);
    e.status[2] = hero.status;
    // A fresh controller asks for no level change: the saved tower is read
    // unless the hero file wants the next level, and the points file only
    // when the tower loads.
    e.read[2] = true;
    e.read[0] = !(hero.loaded() && hero.record.loadNextLevel);
    e.status[0] = game::readTowerFile(inspect).status;
    e.towerLoads = e.read[0] && e.status[0] == game::LoadStatus::Loaded;
    e.read[1] = e.towerLoads;
    e.status[1] = game::readPointsFile(inspect).status;
    return e;
}

template <class T>
T* findInWorld(const engine::World& world) {
    for (const auto& root : world.roots())
        if (T* found = root->getComponentInChildren<T>(true)) return found;
    return nullptr;
}

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

struct LoadPathGame::Impl {
    explicit Impl(const LoadPathSettings& s)
        : settings(s), folder(processFolder()), backend(headlessOptions(folder, s)), engine(&backend) {
        fs::create_directories(folder);
        game::setUpGame(engine, game::playStart());
        engine.scenes().registerScene(kBetweenInputsScene, engine::SceneDefinition{"between inputs", {}});
        engine.scenes().loadScene(kBetweenInputsScene);  // supersedes the play scene: no files yet
        hands = std::make_shared<Hands>(engine);
        engine.addAfterFrameHook([h = hands] { h->afterFrame(); });
        engine.init();
        backend.step(engine, 1);
        holdAssets();
    }

    // The game releases made assets nothing holds once a level stands and
    // makes them again at the next start; held here, each input's start
    // skips remaking what no save file changes.
    void holdAssets() {
        engine::AssetRegistry& assets = engine.assets();
        for (const std::string& name : game::buttonImageNames())
            held.push_back(assets.getSprite(game::buttonPath(name)).asset);
        for (const std::string& name : game::materialNames())
            held.push_back(assets.getMaterial(game::materialPath(name)).asset);
    }

    void emptyFolder() {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored)) fs::remove_all(entry.path(), ignored);
    }

    void writeFiles(const SaveFileSet& files) {
        for (std::size_t i = 0; i < SaveFileSet::Count; ++i) {
            if (!files.files[i]) continue;
            std::ofstream out(folder + "/" + saveFileName(i), std::ios::binary);
            out.write(reinterpret_cast<const char*>(files.files[i]->data()),
                      static_cast<std::streamsize>(files.files[i]->size()));
        }
    }

    // The controller as a fresh start makes it; it keeps its own intro source.
    void resetController() {
        game::Main* main = game::Main::immortal;
        if (main == nullptr) return;
        const game::SceneHandle intro = main->Intro;
        static_cast<game::MainState&>(*main) = game::MainState{};
        main->Intro = intro;
    }

    void check(const Expected& e, LoadPathOutcome& out) {
        auto violation = [&out](std::string text) { out.violations.push_back(std::move(text)); };
        const game::Main* main = game::Main::immortal;
        const game::DrawTower* builder = findInWorld<game::DrawTower>(engine.world());
        if (engine.scenes().activeScene() != game::kPlaySceneNumber) violation("the play scene is not showing");
        if (main == nullptr || !main->tower) return violation("no tower stands after the level start");
        if (builder == nullptr || !builder->started()) return violation("the level builder did not start");
        const game::Tower& tower = *main->tower;
        out.level = main->currentLevel;
        out.loaded = builder->startResult.loaded;
        out.problems = builder->startResult.problems;
        if (main->currentLevel != tower.Y || tower.Y < 1) violation("the level number is not the tower's");
        if (!tower.heroPosition || !tower.contains(*tower.heroPosition)) violation("the hero stands outside the tower");
        if (out.loaded != e.towerLoads)
            violation(out.loaded ? "a tower file the game cannot use was loaded"
                                 : "a usable tower file was not loaded");
        for (std::size_t i = 0; i < SaveFileSet::Count; ++i) {
            const std::string name = saveFileName(i);
            const bool setAside = fs::exists(folder + "/" + name + game::DamagedSuffix);
            const bool damaged = e.read[i] && e.status[i] == game::LoadStatus::Damaged;
            // The points of an unusable or missing tower, or points that do not fit the
            // tower, are set aside too rather than overwritten unread.
            const bool orphaned = i == 1 && e.status[1] != game::LoadStatus::Missing &&
                                  ((e.read[0] && (e.status[0] == game::LoadStatus::Damaged ||
                                                  e.status[0] == game::LoadStatus::Missing)) ||
                                   mentions(out.problems, "sp.dat: names cells outside the saved tower"));
            if (setAside && !damaged && !orphaned) violation(name + " was set aside though the game could use it");
            if ((damaged || orphaned) && !setAside) violation(name + " cannot be used but was not set aside");
            if (damaged && !mentions(out.problems, name + ": cannot be read")) violation(name + " was not reported");
        }
        // What the game wrote (or kept) must be what it can read next time.
        const game::SaveFolder inspect{folder, game::OnDamage::LeaveInPlace};
        const auto hero = game::readHeroFile(inspect);
        const auto points = game::readPointsFile(inspect);
        if (!hero.loaded()) violation("hl.dat as the game left it does not read: " + mentionFirst(hero.problems));
        if (!points.loaded()) violation("sp.dat as the game left it does not read: " + mentionFirst(points.problems));
        if (!out.loaded) {  // a loaded tower file is not written again
            const auto saved = game::readTowerFile(inspect);
            if (!saved.loaded()) violation("pi.dat as the game left it does not read: " + mentionFirst(saved.problems));
        }
    }

    static std::string mentionFirst(const std::vector<std::string>& lines) {
        return lines.empty() ? "missing" : lines.front();
    }

    LoadPathSettings settings;
    std::string folder;
    engine::HeadlessBackend backend;
    engine::Engine engine;
    std::shared_ptr<Hands> hands;
    std::vector<std::shared_ptr<void>> held;
};

LoadPathGame& LoadPathGame::shared(const LoadPathSettings& settings) {
    // Made once and never destroyed: the engine outlives every input, and no
    // exit-time destruction order can trip over it. Its folder goes at exit.
    static LoadPathGame* game = [&settings] {
        auto* made = new LoadPathGame(settings);
        static const std::string folder = made->folder();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        });
        return made;
    }();
    return *game;
}

LoadPathGame::LoadPathGame(const LoadPathSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
LoadPathGame::~LoadPathGame() = default;

const std::string& LoadPathGame::folder() const { return impl_->folder; }

LoadPathOutcome LoadPathGame::play(const SaveFileSet& files, int frames) {
    Impl& g = *impl_;
    LoadPathOutcome out;
    if (heroLevel(files) >= g.settings.maxLevel) {
        out.skipped = true;
        return out;
    }
    g.hands->lift();
    g.engine.scenes().loadScene(kBetweenInputsScene);
    g.backend.step(g.engine, 1);

    g.emptyFolder();
    g.writeFiles(files);
    const Expected expected = expectationsOf(g.folder);

    g.resetController();
    game::Tower::installRandomSource(std::make_unique<game::Pcg32Random>(1));
    g.engine.setService(std::make_shared<AutoplayPilot>(g.engine));
    g.hands->startPlaying();
    g.engine.scenes().loadScene(game::kPlaySceneNumber);
    g.backend.step(g.engine, static_cast<std::uint64_t>(frames > 0 ? frames : g.settings.frames));

    g.check(expected, out);
    out.taps = AutoplayPilot::of(g.engine).report().taps;
    return out;
}

}  // namespace towerfuzz

// The game controller as a scene component: the one live instance, reached
// by every component through `Main::immortal`, holds the state they share
// (the landed MainState record) and survives every scene load. It is made
// from the asset template "Main" when the application starts. Must not hold
// play rules: those are plain functions over the state, and the components
// that apply them live in files of their own beside those rules.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "play/MainState.h"
#include "persistence/SaveFiles.h"

#include <stack>
#include <vector>

namespace engine {
class AssetRegistry;
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class Main : public engine::ComponentOf<Main>, public MainState {
public:
    // The asset template the controller is made from.
    static constexpr const char* TemplateName = "Main";

    // The single live controller; null until the first one has started and
    // again once it is gone (only at shutdown).
    static Main* immortal;

    Main() = default;
    Main(const Main&) = default;
    ~Main() override;

    // Registers the template "Main": an object carrying this component and
    // a child "Intro" with the intro music's source (no clip when none is
    // given, e.g. in tests).
    static void registerTemplate(engine::AssetRegistry& assets, engine::AudioClipPtr introClip = nullptr);
    // Application start: places a copy of "Main" and marks it to survive
    // scene loads. Answers the placed controller (it becomes `immortal`
    // when it starts), or null when the template is missing.
    static Main* LoadMain(engine::Engine& engine);

    // Applies the stored sound switch; the first controller becomes
    // `immortal` and takes its intro source, a later copy (a scene that
    // brings its own) removes its object.
    void start() override;
    // Shows each hint granted since the last frame, once.
    void update() override;
    int executionOrder() const override;

    // Where the three save files live: the platform's private data folder.
    SaveFolder saveFolder() const;
    // Pauses or resumes all sound as the stored setting says.
    void checkSoundPreset();

    // --- play operations -------------------------------------------------
    // Defined with the play components (library tower_play), which every
    // caller of them links.
    // The reachable range of the hero standing at cp, and the arrival there:
    // the visit, the end, the machine buttons, the viewing sides, the saves.
    void showRange(const Coordinates& cp);
    void cleanRange();
    // The road over the marked cells; top = the first cell to walk to.
    std::stack<Coordinates, std::vector<Coordinates>> findRoad(const Coordinates& from, const Coordinates& to);
    // The machine buttons that fit the stop at cp, or none.
    void setElevatorUI(const Coordinates& cp);
    void closeElevatorUI(const Coordinates& cp);
    // The hint markers along the first cells of the road from the hero
    // towards target; the markers of the previous hint go out. Defined in
    // the controller's own library (MainHints.cpp), since the controller's
    // per-frame hint check calls it.
    void setHintRoad(const Coordinates& target);
    // Replays the hero's pick-up effect.
    void playEffect();
    // The level-end panel is due.
    void showENDPanel();
};

// The scene object a model handle names, or null when it is empty or gone.
engine::GameObject* sceneObject(engine::Engine* engine, SceneHandle handle);
SceneHandle handleOf(const engine::GameObject* object);

// Where the three save files live: the platform's private data folder, or
// the working folder without a platform.
SaveFolder saveFolderOf(engine::Engine* engine);

// The notice every screen shows while progress is not being kept: another
// copy of the game holds the folder, the controller's last save failed, or
// the platform's write-back was refused; "" while saving works.
std::string saveNotice(const engine::Engine* engine);

}  // namespace game

// The horizontal platform's component, on the direction arrow at a
// platform's start (the "Prefabs/ArrowTEMP" copy that the start cell's
// range marker places). It lays one bridge panel per cell between the two
// ends, grows them out while the hero stands on the track and shrinks them
// away when the hero leaves, with the controller's laser sounds, and
// switches its own object off while the start cell's marker is off. The
// reachable range decides where the hero may go; this only shows it. The
// decisions are the platform rules'.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "model/Tower.h"
#include "play/PlatformRules.h"

namespace engine {
class AssetRegistry;
class GameObject;
}  // namespace engine

namespace game {

class HorizontalPlatform : public engine::ComponentOf<HorizontalPlatform>, public BridgeState {
public:
    static constexpr const char* PanelTemplate = "Prefabs/HorizontalPlatform";

    // The two ends (kept apart from the component's own start()).
    struct Ends {
        Coordinates start;  // the platform's default position
        Coordinates stop;   // its far end
    };
    Ends ends;
    std::shared_ptr<engine::GameObject> resourceToDraw;  // one bridge panel
    std::vector<engine::GameObject*> listofpanels;       // children of this object
    Coordinates defaultPanelc;  // the default stop of the start cell's platform

    void start() override;
    void update() override;

private:
    void layBridge();
    bool heroIsOnTrack() const;
    bool startMarkerActive() const;
    void restartSound(SceneHandle sound) const;
    void switchSound(SceneHandle sound, bool on) const;

    std::shared_ptr<Tower> tower_;  // the level the bridge was laid in
    bool laid_ = false;
    std::vector<GameVector> scales_, scalesBefore_;  // the panels' scales this frame
    bool hasTrack_ = false;  // defaultPanelc was found
    bool alongZ_ = false;
};

// Puts HorizontalPlatform on the arrow template that the start cell's
// range marker places, "Prefabs/ArrowTEMP".
void addPlatformComponents(engine::AssetRegistry& assets);

}  // namespace game

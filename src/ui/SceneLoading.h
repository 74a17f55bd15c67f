// The loading screen (scene 1): when it starts it reads the hero file and
// loads the play scene in the background, writing the progress into the
// percent label every frame until the play scene takes over; while it
// waits it shows at most one interstitial, when the hero's saved level is
// above 5 and the advertising facility has one ready. The load never waits
// for the advertisement. Its labels stand in the safe area, their font
// sizes following its height, laid out again when the screen or the safe
// area changes. Must not touch the level or the request flags: the level
// start reads them.
#pragma once

#include "engine/Component.h"
#include "persistence/SaveRecords.h"
#include "ui/LoadingRules.h"
#include "ui/ScreenArea.h"

#include <memory>
#include <optional>

namespace engine {
class SceneLoadOperation;
class Text;
}  // namespace engine

namespace game {

class SceneLoading : public engine::ComponentOf<SceneLoading> {
public:
    engine::Text* percent = nullptr;
    engine::Text* title = nullptr;  // "Loading" (optional)
    bool interestialshowed = false;
    std::optional<heroSave> heroPLOAD;

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

    // The background load under way (null before the start or when the
    // play scene is missing).
    const std::shared_ptr<engine::SceneLoadOperation>& operation() const { return operation_; }

private:
    void startBackgroundLoad();
    void layout();

    std::shared_ptr<engine::SceneLoadOperation> operation_;
    LoadingLayout laidOut_;
    ScreenArea area_;  // what the layout was made for
};

}  // namespace game

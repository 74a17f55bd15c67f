// The notice that progress is not being saved, and why, on every screen
// until a save succeeds: each frame, after every other component has moved
// its controls, it asks the controller's saveNotice for the words, shows or
// hides its label (on a light backing that reads over the menu, the tower
// and the level-end panel alike) and places it by the save notice layout
// whenever the screen, the words or what the interface shows change. The
// label and its backing catch no pointers: a tap there reaches the game or
// whatever lies beneath. Must not decide where the notice goes: the layout
// rule does.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "ui/SaveNoticeLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneBuild;
class Screen;
class Text;
}  // namespace engine

namespace game {

// Above the screens' canvases (the level-end panel's too), below the
// advertising overlay, whose advertisements cover everything.
inline constexpr int kSaveNoticeSortingOrder = 1000;

class SaveNotice : public engine::ComponentOf<SaveNotice> {
public:
    using KeepClear = std::function<std::vector<engine::Rect>(const engine::Screen&)>;

    // The backing, shown while there is a notice with room for it, and
    // its label.
    engine::GameObject* board = nullptr;
    engine::Text* label = nullptr;
    // What the screen shows outside the interface (the loading screen's
    // ball) that the notice keeps clear of too.
    KeepClear alsoKeepClear;

    // After the frame's updates, so a panel opened or a control moved in
    // this frame is already where it will be drawn.
    void lateUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

    // Where the notice was last placed (shown false when it has no room or
    // nothing to say).
    const NoticePlace& place() const { return place_; }

private:
    NoticeScreen screenNow() const;
    void apply();

    std::string shownText_;
    NoticeMeasure measure_;
    NoticeScreen laidOutFor_;
    NoticePlace place_;
};

// The notice on a canvas of its own, hidden until there is something to say.
SaveNotice* addSaveNotice(engine::SceneBuild& build, SaveNotice::KeepClear alsoKeepClear = {});

}  // namespace game

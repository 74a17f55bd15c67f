// The hint panel: offers one button per kind of hint (the road to the end,
// to the next target point, to the next special point), or a message when no
// hint can be had; starts a rewarded video for the kind asked for and, once
// it was watched to its end, raises the controller's counter of that kind
// (the controller shows the road on its next frame). It also keeps the
// in-game hint button's picture saying whether a hint can be had. The
// component stays on an always-active holder so that this check runs while
// the panel itself (`panel`, which the in-game hint button opens) is
// hidden. The holder covers the safe area, which the panel is laid out in
// (again when the screen or its safe area changes). Must not draw hint
// roads or decide layouts: the controller and the hint panel layout do.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "play/HintPanelLayout.h"

namespace engine {
class AssetRegistry;
class Button;
class GameObject;
struct Sprite;
}  // namespace engine

namespace game {

struct MainState;

class HintPanel : public engine::ComponentOf<HintPanel> {
public:
    std::int32_t screnaHeight = 0;
    std::int32_t screnaWidth = 0;
    std::string giftType;
    engine::GameObject* panel = nullptr;       // the page the hint button opens
    engine::GameObject* frame = nullptr;       // its backing, around what is shown
    engine::GameObject* errorPanel = nullptr;  // "no hint can be had"
    engine::Button* buttonHintToEnd = nullptr;
    engine::Button* buttonHintToPoint = nullptr;
    engine::Button* buttonHintToSpecial = nullptr;
    engine::Button* buttonclose = nullptr;
    bool hintButton = false;  // the in-game hint button shows "available"
    std::shared_ptr<engine::Sprite> hintOFF;
    std::shared_ptr<engine::Sprite> hintON;

    void TaskOnClickHintToEnd();
    void TaskOnClickHintToPoint();
    void TaskOnClickHintToSpecial();
    void TaskOnClickClose();
    void showRevarderVideo();
    // The rewarded video ended; completed: watched to its end.
    void VideoComplete(bool completed);

    void start() override;
    void update() override;

    // The layout last applied.
    const HintPanelLayout& laidOut() const { return laidOut_; }

private:
    bool hintAvailable() const;
    void layout();
    void coverSafeArea();
    void showAvailability(bool available);

    HintPanelLayout laidOut_;
    engine::Rect laidOutSafe_;  // the safe area of the last layout
};

// Applies a finished video's reward to the controller's counters: one more
// hint of the kind giftType names; the other reward kinds have no effect.
void grantGift(MainState& main, const std::string& giftType);

// Builds the hint panel under `canvas`: the always-active holder with the
// component, and the hidden page with its frame, message and four buttons.
// Answers the component.
HintPanel* addHintPanel(engine::GameObject& canvas, engine::AssetRegistry* assets);

}  // namespace game

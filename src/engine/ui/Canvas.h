// The root of a tree of interface elements: the whole screen at one pixel per
// unit (a constant-pixel canvas). Canvases draw in order of sortingOrder
// (then of their first enabling), each one's elements in hierarchy order with
// children over parents. Must not lay anything out: RectTransform does.
#pragma once

#include "engine/Component.h"

#include <memory>

namespace engine {

class UiSystem;

class Canvas : public ComponentOf<Canvas> {
public:
    Canvas() = default;
    // A copy is a new canvas: it registers when it is enabled in a world.
    Canvas(const Canvas& other) : ComponentOf<Canvas>(other), sortingOrder(other.sortingOrder) {}
    ~Canvas() override;

    int sortingOrder = 0;

    bool wantsUpdate() const override { return false; }
    void onEnable() override;
    void onDisable() override;

private:
    void leave();
    std::weak_ptr<UiSystem> system_;
};

}  // namespace engine

// Where an interface element sits on the constant-pixel canvas: anchors (a
// region of the parent's rectangle, as fractions), a pivot, the anchored
// position and the size delta, all in screen pixels with the lower-left origin
// and y upwards, like the rest of the screen. With point anchors the size
// delta is the element's size; with stretched anchors it is added to the span
// of the anchors, so a width of 0 leaves the width to the horizontal anchors.
// Must not draw or take input: the interface system reads these rectangles.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
};

// The rectangle `layout` takes inside `parent`: the pivot lands at the
// anchors' reference point (the pivot's place between the anchors) plus the
// anchored position.
Rect placeInParent(const RectLayout& layout, const Rect& parent);

class RectTransform : public ComponentOf<RectTransform> {
public:
    RectLayout layout;

    bool wantsUpdate() const override { return false; }

    void setAnchors(Vec2 min, Vec2 max) { layout.anchorMin = min; layout.anchorMax = max; }
    void setPivot(Vec2 pivot) { layout.pivot = pivot; }
    void setAnchoredPosition(Vec2 position) { layout.anchoredPosition = position; }
    void setSizeDelta(Vec2 size) { layout.sizeDelta = size; }
    Vec2 anchoredPosition() const { return layout.anchoredPosition; }
    Vec2 sizeDelta() const { return layout.sizeDelta; }

    // Both anchors at one point (and the pivot there too), for elements
    // placed relative to a corner, an edge midpoint or the centre.
    void anchorAt(Vec2 point);
    // Anchors over the whole parent with no margin.
    void stretchToParent();

    // The element's rectangle on screen, laid out through its ancestors up
    // to the canvas (the screen). An element outside any world has a canvas
    // of no size.
    Rect screenRect() const;
};

// The rectangle of an object on screen: its own rect transform's, or, for an
// object without one, its parent's; the canvas (screen) at the top.
Rect screenRectOf(const GameObject& object);

}  // namespace engine

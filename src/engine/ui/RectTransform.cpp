// Anchored layout of one element inside its parent's rectangle.
// Must not cache: a rectangle is always computed from the current hierarchy,
// so a layout set in one frame is seen by hit tests in the same frame.
#include "engine/ui/RectTransform.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect placeInParent(const RectLayout& layout, const Rect& parent) {
    const Vec2 origin(parent.x, parent.y);
    const Vec2 span(parent.width, parent.height);
    const Vec2 anchorLow = origin + layout.anchorMin * span;
    const Vec2 anchorHigh = origin + layout.anchorMax * span;
    const Vec2 size = (anchorHigh - anchorLow) + layout.sizeDelta;
    const Vec2 reference = anchorLow + (anchorHigh - anchorLow) * layout.pivot;
    const Vec2 pivotAt = reference + layout.anchoredPosition;
    const Vec2 lowerLeft = pivotAt - size * layout.pivot;
    return Rect{lowerLeft.x, lowerLeft.y, size.x, size.y};
}

void RectTransform::anchorAt(Vec2 point) {
    layout.anchorMin = point;
    layout.anchorMax = point;
    layout.pivot = point;
}

void RectTransform::stretchToParent() {
    layout.anchorMin = Vec2(0.0f);
    layout.anchorMax = Vec2(1.0f);
    layout.pivot = Vec2(0.5f);
    layout.anchoredPosition = Vec2(0.0f);
    layout.sizeDelta = Vec2(0.0f);
}

Rect RectTransform::screenRect() const { return screenRectOf(*gameObject()); }

namespace {

Rect canvasRect(const GameObject& object) {
    const Engine* engine = object.world() != nullptr ? object.world()->engine() : nullptr;
    if (engine == nullptr) return Rect{};
    return Rect{0.0f, 0.0f, float(engine->screen().width()), float(engine->screen().height())};
}

}  // namespace

Rect screenRectOf(const GameObject& object) {
    // A canvas is the screen itself, whatever rect transform it carries.
    if (object.getComponent<Canvas>() != nullptr) return canvasRect(object);
    const Rect parent = object.parent() != nullptr ? screenRectOf(*object.parent()) : canvasRect(object);
    const auto* rect = object.getComponent<RectTransform>();
    return rect != nullptr ? placeInParent(rect->layout, parent) : parent;
}

}  // namespace engine

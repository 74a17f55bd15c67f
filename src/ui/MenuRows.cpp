// Applying rows and columns to interface elements (see the header).
#include "ui/MenuRows.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game::menu_rows {

// Expects anchors that span the width and meet at the parent's mid-height, with a centred pivot.
// The zero width then adds nothing to the anchored width, and the height is taken as it is.
void placeRow(engine::GameObject* element, const ColumnSlot& slot) {
    if (element == nullptr) return;
    auto* rect = element->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    rect->setSizeDelta(engine::Vec2(0.0f, float(slot.height)));
    rect->setAnchoredPosition(engine::Vec2(0.0f, slot.y));
}

void setFontSize(engine::GameObject* element, std::int32_t fontSize) {
    if (element == nullptr) return;
    auto* label = element->getComponent<engine::Text>();
    if (label == nullptr) label = element->getComponentInChildren<engine::Text>(true);
    if (label != nullptr) label->fontSize = fontSize;
}

ScreenArea screenAreaOf(const engine::Screen& screen) {
    const engine::Rect& safe = screen.safeArea();
    const auto left = std::int32_t(std::ceil(safe.x));
    const auto bottom = std::int32_t(std::ceil(safe.y));
    // The right and top edges are rounded, not the width and height. With x 0.4 and width 99.2 the
    // edges become 1 and 99, so the width is 98; rounding the width alone to 99 would end at 100,
    // past the real edge at 99.6.
    const auto right = std::int32_t(std::floor(safe.x + safe.width));
    const auto top = std::int32_t(std::floor(safe.y + safe.height));
    return ScreenArea{screen.width(), screen.height(), WholeRect{left, bottom, right - left, top - bottom}};
}

// The offset is worked out once from where the parent lies at the call, so a parent that moves
// later carries the element along until this is called again.
void placeOnScreen(engine::GameObject* element, const WholeRect& target) {
    if (element == nullptr) return;
    auto* rect = element->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // From the parent's lower-left corner as it lies now.
    const engine::Rect parent =
        element->parent() != nullptr ? engine::screenRectOf(*element->parent()) : engine::Rect{};
    // With both anchors and the pivot at the lower-left corner, the position is a plain offset
    // from the parent's corner and the size delta is the whole size. A target at y 160 under a
    // parent at y 100 gets 60.
    rect->setAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
    rect->setPivot(engine::Vec2(0.0f));
    rect->setAnchoredPosition(engine::Vec2(float(target.x) - parent.x, float(target.y) - parent.y));
    rect->setSizeDelta(engine::Vec2(float(target.width), float(target.height)));
}

// Passing null through lets a caller hand an unset button straight to placeRow() or setFontSize(),
// which skip null elements.
engine::GameObject* objectOf(const engine::Component* component) {
    return component != nullptr ? component->gameObject() : nullptr;
}

}  // namespace game::menu_rows

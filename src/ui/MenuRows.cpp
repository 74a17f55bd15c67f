// Applying rows and columns to interface elements (see the header).
#include "ui/MenuRows.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::menu_rows {

// Writes computed rows, columns and font sizes into interface elements. Each function leaves
// quietly when the element or the component it needs is missing, so callers can pass optional
// elements unchecked. A row's width delta of 0 keeps exactly the width its anchors give.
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
    // A button's row has no text of its own, so the search goes on to the caption below it.
    if (label == nullptr) label = element->getComponentInChildren<engine::Text>(true);
    if (label != nullptr) label->fontSize = fontSize;
}

void placeColumn(engine::GameObject* column, std::int32_t width) {
    if (column == nullptr) return;
    auto* rect = column->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    rect->setAnchors(engine::Vec2(0.5f, 0.0f), engine::Vec2(0.5f, 1.0f));
    rect->setPivot(engine::Vec2(0.5f));
    rect->setAnchoredPosition(engine::Vec2(0.0f));
    // The side anchors coincide, so x is the whole width; the vertical ones span the parent, so 0
    // keeps its full height.
    rect->setSizeDelta(engine::Vec2(float(width), 0.0f));
}

engine::GameObject* objectOf(const engine::Component* component) {
    return component != nullptr ? component->gameObject() : nullptr;
}

}  // namespace game::menu_rows

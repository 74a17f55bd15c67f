// The rectangles the interface shows (see the header).
#include "ui/ShownRects.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace game {

namespace {

// An object counts as within itself. A null ancestor matches nothing, so passing no exception
// leaves no element out.
bool within(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (; object != nullptr; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// Touching edges count, so a rectangle exactly equal to the area covers it.
bool coversAll(const engine::Rect& r, const engine::Rect& area) {
    return r.x <= area.x && r.y <= area.y && r.x + r.width >= area.x + area.width &&
           r.y + r.height >= area.y + area.height;
}

bool hasArea(const engine::Rect& r) { return r.width > 0.0f && r.height > 0.0f; }

}  // namespace

engine::Rect textExtent(engine::FontLibrary& fonts, const engine::Text& text, const engine::Rect& box) {
    const engine::TextBlock block = text.layout(fonts, box);
    if (block.size.x <= 0.0f || block.size.y <= 0.0f) return engine::Rect{};
    // As the text layout places a block: the column and row of the
    // alignment share out the room left in the box.
    const int alignment = static_cast<int>(text.alignment);
    // The alignment's value is read as a cell of a 3 by 3 grid, row by row from the top left.
    // Value 5 gives column 2 and row 1: across is 1 (right) and up is 0.5 (middle).
    const float across = float(alignment % 3) * 0.5f;
    const float up = 1.0f - float(alignment / 3) * 0.5f;
    // With y growing upwards, a box from 0 to 100 and a block 20 high give a top of 100 for the
    // upper row, 60 for the middle and 20 for the lower.
    const float top = box.y + box.height * up + block.size.y * (1.0f - up);
    const float left = box.x + (box.width - block.size.x) * across;
    return engine::Rect{left, top - block.size.y, block.size.x, block.size.y};
}

std::vector<engine::Rect> shownInterfaceRects(const engine::Engine& engine, const engine::GameObject* except) {
    std::vector<engine::Rect> out;
    engine::UiSystem* ui = engine::UiSystem::of(&engine);
    if (ui == nullptr) return out;
    const engine::Rect& safe = engine.screen().safeArea();
    std::vector<const engine::Button*> buttons;
    // Everything passes through this filter, buttons included, so empty and covering rectangles
    // are dropped in one place.
    auto keep = [&](const engine::Rect& r) {
        if (hasArea(r) && !coversAll(r, safe)) out.push_back(r);
    };
    for (const engine::UiElement& e : ui->elements()) {
        if (within(e.object, except)) continue;
        // Labels are measured by their lines whatever their colour; other graphics count only when
        // they are not almost fully transparent.
        if (const auto* text = dynamic_cast<const engine::Text*>(e.graphic)) {
            keep(textExtent(ui->fonts(), *text, e.rect));
        } else if (e.graphic->color.a > 0.01f) {
            keep(e.rect);
        }
        // A button's face, picture and caption all lead to the same button, so it is remembered
        // and its rectangle added once. That happens even when its own graphic is transparent,
        // because it still takes presses.
        const engine::Button* button = e.object->getComponentInParent<engine::Button>();
        if (button != nullptr && std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
            buttons.push_back(button);
            keep(engine::screenRectOf(*button->gameObject()));
        }
    }
    return out;
}

}  // namespace game

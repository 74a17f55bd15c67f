// Gallery labels: one font size for all, chosen so the longest name fits its
// cell's width.
#include "app/game/GalleryLabels.h"

#include "assets/Palette.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <algorithm>

namespace game {

namespace {

// Takes the smaller of two limits: 70% of the strip's height, and the size at which the longest
// name fills 94% of the cell's width. With 180-pixel cells, a 40-pixel strip and a longest name of
// 12, these are 28 and 169.2 / 6.96 = 24.3, so the size is 24.
int labelFontSize(const GalleryLayout& layout, const std::vector<std::string>& names) {
    // Starting at 1 keeps the division below valid when there are no names or all are empty.
    std::size_t longest = 1;
    for (const std::string& n : names) longest = std::max(longest, n.size());
    // DejaVu Sans averages a little over half an em per character.
    float byWidth = layout.cellWidth * 0.94f / (float(longest) * 0.58f);
    // Below 8 the size stops shrinking, so a very long name can then be wider than its cell.
    return std::max(8, int(std::min(layout.labelHeight * 0.7f, byWidth)));
}

}  // namespace

void addGalleryLabels(engine::SceneBuild& build, const GalleryLayout& layout, const std::vector<std::string>& names) {
    engine::GameObject* canvas = build.createObject("Gallery Labels");
    canvas->addComponent<engine::Canvas>();
    const int fontSize = labelFontSize(layout, names);
    for (int i = 0; i < int(names.size()); ++i) {
        engine::Rect r = layout.label(i);
        engine::GameObject* label = engine::createLabel(*canvas, "Label " + names[std::size_t(i)], names[std::size_t(i)], fontSize);
        auto* rect = label->getComponent<engine::RectTransform>();
        // Anchors and pivot all sit at the lower left, so the position and size below are the
        // layout's pixel rectangle unchanged.
        rect->setAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
        rect->setPivot(engine::Vec2(0.0f));
        rect->setAnchoredPosition(engine::Vec2(r.x, r.y));
        rect->setSizeDelta(engine::Vec2(r.width, r.height));
        auto* text = label->getComponent<engine::Text>();
        text->wrap = false;
        text->color = palette::kInk;
    }
}

}  // namespace game

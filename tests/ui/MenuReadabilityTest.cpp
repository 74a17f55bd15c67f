// Every text of the menu scene (pages, dialogs and the consent dialog, shown
// or not) fits the rectangle it is laid out in, whole words on each line,
// on a large and a small portrait phone and in landscape, at a size that
// reads on that screen.
#include "MenuFixture.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using menutest::MenuGame;

// The widest single word of the label, in its own style.
float widestWord(engine::FontLibrary& fonts, const engine::Text& text) {
    float widest = 0.0f;
    for (const engine::TextRun& run : text.runs()) {
        std::istringstream words(run.text);
        std::string word;
        while (words >> word) {
            const engine::Vec2 size = engine::measureText(fonts, {engine::TextRun{word, run.style}});
            widest = std::max(widest, size.x);
        }
    }
    return widest;
}

TEST(MenuReadability, EveryTextFitsOnPortraitAndLandscapeScreens) {
    const struct {
        int width, height;
    } screens[] = {{1080, 1920}, {540, 960}, {1920, 1080}};
    for (const auto& screen : screens) {
        const std::string tag = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        MenuGame game(menutest::freshFolder(tag), screen.width, screen.height);
        game.frames(1);  // first start: the consent dialog is laid out too
        engine::FontLibrary& fonts = engine::UiSystem::of(game.engine.get())->fonts();
        ASSERT_TRUE(fonts.available());
        const std::vector<engine::Text*> texts = game.find("MenuCanvas")->getComponentsInChildren<engine::Text>(true);
        ASSERT_GE(texts.size(), 20u);
        for (const engine::Text* text : texts) {
            const engine::GameObject& object = *text->gameObject();
            const std::string where = tag + " " + object.parent()->name() + "/" + object.name();
            const engine::Rect rect = engine::screenRectOf(*text->gameObject());
            const engine::TextBlock block = text->layout(fonts, rect);
            EXPECT_LE(block.size.y, rect.height + 0.5f) << where;
            EXPECT_LE(block.size.x, rect.width + 0.5f) << where;
            EXPECT_LE(widestWord(fonts, *text), rect.width) << where;
            EXPECT_GE(text->fontSize, screen.height / 40) << where;
            EXPECT_GE(rect.x, 0.0f) << where;
            EXPECT_LE(rect.x + rect.width, float(screen.width)) << where;
        }
    }
}

}  // namespace

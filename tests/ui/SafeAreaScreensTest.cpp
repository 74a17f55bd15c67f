// Every screen the game shows keeps what a player presses and reads inside
// the safe area, on phones with a notch and a home bar (upright and turned),
// a tablet and desktop windows: the consent dialog, the menu's pages, both
// confirmations, the loading screen, play, the hint panel and the level-end
// panel (clear of the view and menu buttons that stay usable over it). On
// each, a change of the insets alone (the size kept) lays it out again
// inside the new safe area by the next frames.
#include "MenuFixture.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "model/RandomSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using menutest::MenuGame;

struct Shape {
    const char* name;
    engine::ScreenMetrics metrics;
    engine::Rect otherInsets;  // the same screen's safe area after its insets change
};

// The web's 390 x 844 phone (47 px notch, 34 px home bar) at 1x and 3x,
// turned with the notch at the left, a tablet, and two windows; each with a
// second safe area of the same size of screen.
const Shape kShapes[] = {
    {"web 390x844", {390, 844, engine::Rect{0.0f, 34.0f, 390.0f, 763.0f}, 96.0f},
     engine::Rect{0.0f, 0.0f, 390.0f, 800.0f}},
    {"web 390x844 at 3x", {1170, 2532, engine::Rect{0.0f, 102.0f, 1170.0f, 2289.0f}, 288.0f},
     engine::Rect{0.0f, 240.0f, 1170.0f, 2100.0f}},
    {"landscape phone 2532x1170", {2532, 1170, engine::Rect{141.0f, 63.0f, 2250.0f, 1107.0f}, 288.0f},
     engine::Rect{0.0f, 63.0f, 2391.0f, 1107.0f}},
    {"tablet 820x1180", {820, 1180, engine::Rect{0.0f, 20.0f, 820.0f, 1136.0f}, 96.0f},
     engine::fullScreenMetrics(820, 1180).safeArea},
    {"window 1280x720", engine::fullScreenMetrics(1280, 720, 96.0f), engine::Rect{60.0f, 30.0f, 1160.0f, 660.0f}},
    {"window 540x960", engine::fullScreenMetrics(540, 960, 96.0f), engine::Rect{0.0f, 40.0f, 540.0f, 880.0f}},
};

bool within(const engine::Rect& inner, const engine::Rect& outer) {
    const float slack = 0.01f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string text(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
    return out.str();
}

// Every button a finger reaches and every label with words lies inside the
// safe area; answers how many there were.
int expectInsideTheSafeArea(MenuGame& game, const std::string& where) {
    const engine::Rect safe = game.engine->screen().safeArea();
    int seen = 0;
    for (const game::ControlFact& fact : game::visibleControls(*game.engine)) {
        ++seen;
        EXPECT_TRUE(within(fact.rect, safe)) << where << ": button " << fact.name << " at " << text(fact.rect)
                                             << ", safe area " << text(safe);
    }
    for (const engine::UiElement& e : engine::UiSystem::of(game.engine.get())->elements()) {
        const auto* label = dynamic_cast<const engine::Text*>(e.graphic);
        if (label == nullptr || label->text.empty()) continue;
        ++seen;
        EXPECT_TRUE(within(e.rect, safe)) << where << ": label " << e.object->name() << " \"" << label->text
                                          << "\" at " << text(e.rect) << ", safe area " << text(safe);
    }
    return seen;
}

// Checks the screen, then the same screen with the shape's other insets (a
// frame or two later), then goes back to the first insets.
void expectBothInsets(MenuGame& game, const Shape& shape, const std::string& where) {
    EXPECT_GT(expectInsideTheSafeArea(game, where), 0) << where;
    engine::ScreenMetrics other = shape.metrics;
    other.safeArea = shape.otherInsets;
    game.backend->setScreen(other);
    game.frames(2);
    expectInsideTheSafeArea(game, where + ", insets changed");
    game.backend->setScreen(shape.metrics);
    game.frames(2);
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Over the level-end panel the view and menu buttons stay usable: none of
// the panel's buttons and labels lies under them.
void expectCornerButtonsClearOfThePanel(MenuGame& game, const std::string& where) {
    std::vector<game::ControlFact> corner;
    std::vector<engine::Rect> panel;
    for (const game::ControlFact& fact : game::visibleControls(*game.engine)) {
        if (fact.name == "Vision" || fact.name == "Customize") corner.push_back(fact);
        else panel.push_back(fact.rect);
    }
    EXPECT_EQ(corner.size(), 2u) << where;
    const engine::GameObject* endPanel = game.find("EndPanel");
    for (const engine::UiElement& e : engine::UiSystem::of(game.engine.get())->elements()) {
        const auto* label = dynamic_cast<const engine::Text*>(e.graphic);
        if (label != nullptr && !label->text.empty() && e.object->isSelfOrDescendantOf(endPanel))
            panel.push_back(e.rect);
    }
    for (const game::ControlFact& button : corner)
        for (const engine::Rect& r : panel)
            EXPECT_FALSE(overlap(button.rect, r)) << where << ": " << button.name << " at " << text(button.rect)
                                                  << " over the panel's " << text(r);
}

bool runUntil(MenuGame& game, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) game.frames(1);
    return done();
}

TEST(SafeAreaScreens, EveryScreenKeepsItsButtonsAndLabelsInsideAndFollowsTheInsets) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        game::RandomSourceScope random(std::make_unique<game::Pcg32Random>(5));
        MenuGame game(menutest::freshFolder(shape.name), shape.metrics);
        game.frames(1);
        expectBothInsets(game, shape, "consent dialog");

        ASSERT_TRUE(game.tap("no"));
        expectBothInsets(game, shape, "menu");
        ASSERT_TRUE(game.tap("Settings"));
        expectBothInsets(game, shape, "settings");
        ASSERT_TRUE(game.tap("Restart"));
        expectBothInsets(game, shape, "restart dialog");
        ASSERT_TRUE(game.tap("Rno"));
        ASSERT_TRUE(game.tap("NewGame"));
        expectBothInsets(game, shape, "new-game dialog");
        ASSERT_TRUE(game.tap("NGno"));
        ASSERT_TRUE(game.tap("PrivacyPolicy"));
        ASSERT_TRUE(game.tap("link"));
        expectBothInsets(game, shape, "consent dialog over the settings, its link pressed");
        ASSERT_TRUE(game.tap("no"));
        ASSERT_TRUE(game.tap("ExitSP"));

        ASSERT_TRUE(game.tap("ResumeGame"));
        game.frames(1);
        ASSERT_EQ(game.scene(), game::kLoadingSceneNumber);
        expectInsideTheSafeArea(game, "loading screen");

        ASSERT_TRUE(runUntil(game, [&] { return game.scene() == game::kPlaySceneNumber && game.main()->firstDrawEND; },
                             300));
        game.frames(2);
        expectBothInsets(game, shape, "play");
        ASSERT_TRUE(game.tap("Hint"));
        ASSERT_TRUE(game.shown("hintPanel"));
        expectBothInsets(game, shape, "hint panel");
        ASSERT_TRUE(game.tap("Hint"));

        game.main()->showENDpanel = true;
        ASSERT_TRUE(runUntil(game, [&] { return game.shown("EndPanel"); }, 10));
        game.frames(1);
        expectBothInsets(game, shape, "level-end panel");
        expectCornerButtonsClearOfThePanel(game, "level-end panel");
    }
}

}  // namespace

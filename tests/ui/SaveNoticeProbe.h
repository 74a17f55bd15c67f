// What the player sees of the save notice in a headless game: whether it is
// up, its words, where it stands, and whether it lies clear of everything a
// player reads or presses on that screen (the controls a finger can reach,
// every panel and picture, every label's lines, the banner and the loading
// screen's ball), inside the safe area, on at most two lines. The saves are
// made to fail by the controller's save status, as the save paths set it.
#pragma once

#include "MenuFixture.h"

#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/MeshComponents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "play/SaveStatus.h"
#include "ui/SaveNotice.h"
#include "ui/ShownRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace noticetest {

inline void failSaves(game::SaveFailure failure) {
    ASSERT_NE(game::Main::immortal, nullptr);
    game::Main::immortal->saveStatus.failure = failure;
}

inline engine::GameObject* board(const menutest::MenuGame& game) { return game.find("SaveNotice"); }
inline bool noticeUp(const menutest::MenuGame& game) {
    const engine::GameObject* b = board(game);
    return b != nullptr && b->activeInHierarchy();
}
inline engine::Text* noticeLabel(const menutest::MenuGame& game) {
    engine::GameObject* b = board(game);
    return b != nullptr ? b->getComponentInChildren<engine::Text>(true) : nullptr;
}
// The words as one line (two lines break after the lead's colon).
inline std::string shownWords(const engine::Text& label) {
    std::string words = label.text;
    std::replace(words.begin(), words.end(), '\n', ' ');
    return words;
}
inline engine::Rect noticeRect(const menutest::MenuGame& game) { return engine::screenRectOf(*board(game)); }
inline engine::Vec2 middleOf(const engine::Rect& r) { return engine::Vec2(r.x + r.width / 2, r.y + r.height / 2); }

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
inline bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}
inline bool coversAll(const engine::Rect& r, const engine::Rect& area) { return within(area, r); }

inline bool isNotice(const engine::GameObject* object) {
    for (; object != nullptr; object = object->parent())
        if (object->name() == "SaveNoticeCanvas") return true;
    return false;
}

// The loading screen's ball as the camera shows it.
inline bool ballOnScreen(menutest::MenuGame& game, engine::Rect& out) {
    engine::GameObject* ball = game.find("Ball");
    const engine::Camera* camera = game.engine->world().mainCamera();
    if (ball == nullptr || camera == nullptr || !ball->activeInHierarchy()) return false;
    const auto* filter = ball->getComponent<engine::MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh()) return false;
    const float r = 0.5f * filter->sharedMesh()->bounds().size().y;
    const engine::Vec3 at = ball->transform().position();
    const engine::Vec3 low = camera->worldToScreen(at - engine::Vec3(r, r, 0.0f));
    const engine::Vec3 high = camera->worldToScreen(at + engine::Vec3(r, r, 0.0f));
    out = engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    return true;
}

// The notice is up with the controller's words and stands clear of all a
// player reads or presses now.
inline void expectNoticeClear(menutest::MenuGame& game, const std::string& where) {
    ASSERT_TRUE(noticeUp(game)) << where;
    const engine::Text* label = noticeLabel(game);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(shownWords(*label), game::saveNotice(game.engine.get())) << where;
    const engine::Rect notice = noticeRect(game);
    const engine::Screen& screen = game.engine->screen();
    EXPECT_TRUE(within(notice, screen.safeArea())) << where;

    for (const game::ControlFact& control : game::visibleControls(*game.engine))
        EXPECT_FALSE(overlap(notice, control.rect)) << where << ": over the control " << control.name;
    engine::UiSystem& ui = *engine::UiSystem::of(game.engine.get());
    for (const engine::UiElement& e : ui.elements()) {
        if (isNotice(e.object)) continue;
        const auto* text = dynamic_cast<const engine::Text*>(e.graphic);
        const engine::Rect shown = text != nullptr ? game::textExtent(ui.fonts(), *text, e.rect) : e.rect;
        // A layer over the whole safe area (background, dimming cover) is what the notice lies on.
        if (coversAll(shown, screen.safeArea()) || e.graphic->color.a <= 0.01f) continue;
        EXPECT_FALSE(overlap(notice, shown)) << where << ": over " << e.object->parent()->name() << "/"
                                             << e.object->name();
    }
    if (game.ads().isBannerOnScreen()) {
        EXPECT_FALSE(overlap(notice, game.localAds().bannerRect())) << where << ": over the banner";
    }
    engine::Rect ball;
    if (ballOnScreen(game, ball)) {
        EXPECT_FALSE(overlap(notice, ball)) << where << ": over the ball";
    }

    // Readable: no smaller than the rule allows, whole on one or two lines.
    EXPECT_GE(label->fontSize, game::smallestNoticeFontSize(game::NoticeRect{screen.safeArea().x, screen.safeArea().y,
                                                                            screen.safeArea().width,
                                                                            screen.safeArea().height},
                                                            screen.dpi()))
        << where;
    const engine::Rect labelRect = engine::screenRectOf(*label->gameObject());
    const engine::TextBlock block = label->layout(ui.fonts(), labelRect);
    EXPECT_GE(block.lines.size(), 1u) << where;
    EXPECT_LE(block.lines.size(), 2u) << where;
    EXPECT_LE(block.size.x, labelRect.width + 0.5f) << where;
    EXPECT_LE(block.size.y, labelRect.height + 0.5f) << where;
}

}  // namespace noticetest

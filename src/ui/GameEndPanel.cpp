// The level-end panel (see the header).
#include "ui/GameEndPanel.h"

#include <algorithm>
#include <iostream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/Main.h"
#include "play/MainSaves.h"
#include "play/SceneNumbers.h"
#include "ui/EndPanelLayout.h"
#include "ui/GameLinks.h"
#include "ui/MenuRows.h"
#include "ui/OpenLink.h"

namespace game {
namespace {

// Shows the level-end summary and acts on its buttons. On start the buttons are wired and the
// panel is hidden and laid out; update then polls the controller's flag, the screen size and the
// counts, and shows the panel or calls organizeButtons when something changed. The numbers come
// from endPanelLayout and reach the scene objects through the helpers here. Main::immortal is the
// shared state: counts and level are read from it, and the banner flag and the next-level request
// are written back. A null part is skipped.
engine::GameObject* objectOf(engine::Button* button) { return button != nullptr ? button->gameObject() : nullptr; }

// At (0, y) from the parent's centre; a width of 0 spans `span` pixels of a
// parent `parentWidth` wide through the horizontal anchors.
void place(engine::GameObject* object, PanelSize size, float y, float span = 0.0f, float parentWidth = 0.0f) {
    if (object == nullptr) return;
    auto* rect = object->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    float half = 0.0f;
    // A span of 576 in a parent 1920 wide gives 0.15, so the anchors lie at 0.35 and 0.65; the cap
    // of 0.5 keeps them inside the parent.
    if (size.width == 0.0f && parentWidth > 0.0f) half = std::min(0.5f, 0.5f * span / parentWidth);
    rect->setAnchors(engine::Vec2(0.5f - half, 0.5f), engine::Vec2(0.5f + half, 0.5f));
    rect->setPivot(engine::Vec2(0.5f));
    rect->setAnchoredPosition(engine::Vec2(0.0f, y));
    // With spread anchors a width of 0 makes the element exactly as wide as the gap between them;
    // with joined anchors the width is used as given.
    rect->setSizeDelta(engine::Vec2(size.width, size.height));
}

void setText(engine::GameObject* object, const std::string& text, int fontSize) {
    if (object == nullptr) return;
    if (auto* label = object->getComponent<engine::Text>()) {
        label->text = text;
        label->fontSize = fontSize;
    }
}

void setFill(engine::GameObject* object, float fill) {
    if (object == nullptr) return;
    if (auto* image = object->getComponent<engine::Image>()) image->setFillAmount(fill);
}

// A button's caption sits to its right, as high as a score line.
void placeCaption(engine::Button* button, const EndPanelLayout& l) {
    engine::GameObject* object = objectOf(button);
    engine::GameObject* caption = object != nullptr ? object->findChild("Caption") : nullptr;
    if (caption == nullptr) return;
    if (auto* rect = caption->getComponent<engine::RectTransform>()) {
        // Both anchors sit on the button's right edge and the pivot on the caption's left edge, so
        // captionGap is the space between the two.
        rect->setAnchors(engine::Vec2(1.0f, 0.5f), engine::Vec2(1.0f, 0.5f));
        rect->setPivot(engine::Vec2(0.0f, 0.5f));
        rect->setAnchoredPosition(engine::Vec2(l.captionGap, 0.0f));
        rect->setSizeDelta(engine::Vec2(l.captionWidth, float(l.a)));
    }
    if (auto* label = caption->getComponent<engine::Text>()) label->fontSize = l.captionFontSize;
}

void reportSave(const SaveReport& saved) {
    // A failed save is only printed; the caller still goes on to load the next scene.
    for (const std::string& error : saved.errors) std::cerr << "tower: " << error << "\n";
}

}  // namespace

void GameEndPanel::start() {
    if (nextlevel != nullptr) nextlevel->onPress(*this, &GameEndPanel::onnextLevelButtonClick);
    if (rankgame != nullptr) rankgame->onPress(*this, &GameEndPanel::OnClickRateUs);
    if (facebookshare != nullptr) facebookshare->onPress(*this, &GameEndPanel::shareScoreOnFB);

    if (EndPanel != nullptr) EndPanel->setActive(false);
    // If the flag were still set, the first update would show the panel again.
    if (Main::immortal != nullptr) Main::immortal->showENDpanel = false;

    if (engine::Engine* e = engine()) {
        screnaHeight = e->screen().height();
        screnaWidth = e->screen().width();
    }
    organizeButtons();
}

void GameEndPanel::update() {
    engine::Engine* e = engine();
    if (e == nullptr) return;
    Main* main = Main::immortal;

    // The check repeats while the panel is up, so a banner that appears later is hidden as well.
    if (EndPanel != nullptr && EndPanel->activeSelf()) {
        engine::Advertising* ads = engine::Advertising::of(e);
        if (ads != nullptr && ads->isBannerOnScreen()) {
            ads->hideBanner();
            if (main != nullptr) main->showBanner = false;
        }
    }
    // organizeButtons does not store the screen size, so it is recorded here and in start;
    // otherwise the layout would be redone every frame after a resize.
    if (e->screen().width() != screnaWidth || e->screen().height() != screnaHeight) {
        organizeButtons();
        screnaHeight = e->screen().height();
        screnaWidth = e->screen().width();
    }
    if (main == nullptr) return;
    if (main->showENDpanel && EndPanel != nullptr) EndPanel->setActive(true);
    if (main->targetsALL != targetsALL || main->targetsVisited != targetsVisited || main->specialsALL != specialsALL ||
        main->specialsVisited != specialsVisited)
        organizeButtons();
}

void GameEndPanel::organizeButtons() {
    EndPanelCounts counts;
    int level = 0;
    // Without a controller the counts stay 0, which gives texts ending in 0/0 and full star rows.
    if (const Main* main = Main::immortal) {
        counts = EndPanelCounts{main->targetsALL, main->targetsVisited, main->specialsALL, main->specialsVisited};
        level = main->currentLevel;
    }
    // Remembering the counts just shown stops update from asking for a new layout each frame.
    targetsALL = counts.targetsALL;
    targetsVisited = counts.targetsVisited;
    specialsALL = counts.specialsALL;
    specialsVisited = counts.specialsVisited;

    const engine::Engine* e = engine();
    const int width = e != nullptr ? e->screen().width() : 0;
    const int height = e != nullptr ? e->screen().height() : 0;
    const EndPanelLayout l = endPanelLayout(width, height, counts, level);

    // The panel covers the screen; its rows span part of its width.
    float panelWidth = float(width);
    // Anchors are fractions of the real parent, so its measured width is preferred to the
    // screen's.
    if (EndPanel != nullptr && EndPanel->getComponent<engine::RectTransform>() != nullptr)
        panelWidth = engine::screenRectOf(*EndPanel).width;

    place(EnergyPoints, l.scoreRow, l.EnergyPointsY, l.scoreTextWidth, panelWidth);
    place(EnergyPointsSTARS, l.scoreRow, l.EnergyPointsSTARSY, l.starRowWidth, panelWidth);
    // The filled row takes exactly the place of the empty one, so their stars line up.
    place(EnergyPointsSTARSon, l.scoreRow, l.EnergyPointsSTARSY, l.starRowWidth, panelWidth);
    place(extraPoints, l.scoreRow, l.extraPointsY, l.scoreTextWidth, panelWidth);
    place(extraPointsSTARS, l.scoreRow, l.extraPointsSTARSY, l.starRowWidth, panelWidth);
    place(extraPointsSTARSon, l.scoreRow, l.extraPointsSTARSY, l.starRowWidth, panelWidth);
    place(objectOf(facebookshare), l.facebookshare, l.facebookshareY);
    place(objectOf(nextlevel), l.nextlevel, l.nextlevelY);
    place(objectOf(rankgame), l.rankgame, l.rankgameY);
    placeCaption(nextlevel, l);
    placeCaption(rankgame, l);

    setText(EnergyPoints, l.EnergyPointsText, l.scoreFontSize);
    setFill(EnergyPointsSTARSon, l.EnergyPointsFill);
    setText(extraPoints, l.extraPointsText, l.scoreFontSize);
    setFill(extraPointsSTARSon, l.extraPointsFill);
    if (shareTEXTonBtton != nullptr)
        if (auto* label = shareTEXTonBtton->getComponent<engine::Text>()) {
            // The text carries size and color tags, which would otherwise appear as plain
            // characters; the font size stays as the scene set it.
            label->supportRichText = true;
            label->text = l.shareText;
        }
}

void GameEndPanel::onnextLevelButtonClick() {
    Main* main = Main::immortal;
    engine::Engine* e = engine();
    if (main == nullptr || e == nullptr) return;
    // The request must be in place before the scene loads, because the level start reads it; the
    // other two flags are cleared so that it stands alone.
    main->loadNextLevel = true;
    main->reloadLevel = false;
    main->newGame = false;
    reportSave(saveHeroLocalization(*main, main->saveFolder()));
    // A build without a loading screen goes straight to the play scene,
    // whose level start reads the request just as well.
    if (!e->scenes().loadScene(kLoadingSceneNumber)) e->scenes().loadScene(kPlaySceneNumber);
}

void GameEndPanel::OnClickRateUs() {
    engine::Engine* e = engine();
    const engine::Platform* platform = engine::Platform::of(e);
    if (platform == nullptr) return;
    openLinkAndForget(e, links::storePage(platform->packageIdentifier()));
}

void GameEndPanel::shareScoreOnFB() { openLinkAndForget(engine(), links::sharePage()); }

void GameEndPanel::remapReferences(const engine::CloneMap& map) {
    // A copy of the panel points at its own parts; anything outside it stays.
    using menu_rows::remap;
    // The fields go in by address so that remap can rewrite them in place; a new part has to join
    // one of these lists, or a copy would keep pointing at the original's.
    for (engine::GameObject** object : {&EndPanel, &EnergyPoints, &EnergyPointsSTARS, &EnergyPointsSTARSon,
                                        &extraPoints, &extraPointsSTARS, &extraPointsSTARSon, &shareTEXTonBtton})
        remap(*object, map);
    for (engine::Button** button : {&facebookshare, &rankgame, &nextlevel}) remap(*button, map);
}

}  // namespace game

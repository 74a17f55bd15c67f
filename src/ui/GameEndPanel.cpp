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
#include "play/ControlPanelLayout.h"
#include "play/MainSaves.h"
#include "play/SceneNumbers.h"
#include "ui/EndPanelLayout.h"
#include "ui/GameEndPanelText.h"
#include "ui/GameLinks.h"
#include "ui/MenuRows.h"
#include "ui/OpenLink.h"

namespace game {
namespace {

// Runs the level-end panel over its scene objects. update polls the controller each frame, opens
// the panel when showENDpanel is set, and hides a banner that is on screen while the panel is
// active. It calls organizeButtons when the screen, the safe area or the counts differ from the
// last layout. organizeButtons copies the counts, has the pure layout code compute boxes and
// texts, and hands them to the small helpers here, which skip a missing object or component. The
// button handlers act through the shared controller and the link helpers.
engine::GameObject* objectOf(engine::Button* button) { return button != nullptr ? button->gameObject() : nullptr; }

// The box is placed from the safe area's centre; the panel covers the
// screen, so its centre is the screen's.
void place(engine::GameObject* object, const PanelBox& box, const ScreenArea& area) {
    // With both anchors at the parent's centre, the size delta is the element's full size in
    // pixels and the position is the plain offset from that centre.
    if (object == nullptr) return;
    auto* rect = object->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    rect->setAnchors(engine::Vec2(0.5f), engine::Vec2(0.5f));
    rect->setPivot(engine::Vec2(0.5f));
    rect->setAnchoredPosition(engine::Vec2(area.safeCentreX() + box.x, area.safeCentreY() + box.y));
    rect->setSizeDelta(engine::Vec2(box.width, box.height));
}

// The share text in its part of the button, its sizes drawn at the layout's
// scale (smaller only where the text would not fit).
void placeShareText(engine::GameObject* object, const EndPanelLayout& l) {
    if (object == nullptr) return;
    if (auto* rect = object->getComponent<engine::RectTransform>()) {
        // The anchors span a fraction of the button, so with a zero offset and zero size delta the
        // label fills exactly that part and follows the button when it is resized.
        rect->setAnchors(engine::Vec2(l.shareTextLeft, l.shareTextBottom), engine::Vec2(l.shareTextRight, l.shareTextTop));
        rect->setAnchoredPosition(engine::Vec2(0.0f));
        rect->setSizeDelta(engine::Vec2(0.0f));
    }
    if (auto* label = object->getComponent<engine::Text>()) {
        label->supportRichText = true;
        label->text = l.shareText;
        label->fontSize = kShareWrittenSize;
    }
    // The text stays written in size 18; only the scale grows with the screen. A safe area 1080
    // high gives 1080 / 540 = 2, so the letters may be drawn at up to 36.
    if (auto* fitted = object->getComponent<FittedText>()) fitted->maxScale = l.shareTextScale;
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
    // The caption is looked up by its name below the button, so the name must match the one the
    // scene builder gives it; otherwise the caption is left unplaced.
    engine::GameObject* object = objectOf(button);
    engine::GameObject* caption = object != nullptr ? object->findChild("Caption") : nullptr;
    if (caption == nullptr) return;
    if (auto* rect = caption->getComponent<engine::RectTransform>()) {
        // Anchored to the middle of the button's right edge with its own pivot at its left, the
        // caption starts captionGap from the button and moves with it. With a = 72 the font is 24,
        // the gap 9, the width 211.2 and the height max(72, 48) = 72. Twice the font size wins
        // only when a is below 2.
        rect->setAnchors(engine::Vec2(1.0f, 0.5f), engine::Vec2(1.0f, 0.5f));
        rect->setPivot(engine::Vec2(0.0f, 0.5f));
        rect->setAnchoredPosition(engine::Vec2(l.captionGap, 0.0f));
        rect->setSizeDelta(engine::Vec2(l.captionWidth, float(std::max(l.a, 2 * l.captionFontSize))));
    }
    if (auto* label = caption->getComponent<engine::Text>()) label->fontSize = l.captionFontSize;
}

void reportSave(const SaveReport& saved) {
    for (const std::string& error : saved.errors) std::cerr << "tower: " << error << "\n";
}

}  // namespace

// Joins the corner buttons into one bounding rectangle. They are laid out in a panel the size of
// the safe area with its origin at the lower left, so the screen's insets play no part here.
PanelBox endPanelKeepClear(const ScreenArea& area) {
    const WholeRect& safe = area.safe;
    const ControlPanelLayout controls = controlPanelLayout(safe.width, safe.height);
    const PixelRect panel{0.0f, 0.0f, float(safe.width), float(safe.height)};
    // The limits start inside out, so the first button's edges replace all four, provided it lies
    // within the panel.
    float left = panel.width, bottom = panel.height, right = 0.0f, top = 0.0f;
    for (CornerButtonKind kind : CornerButtonKinds) {
        const PixelRect r = placedRect(cornerButtonPlacement(controls, kind), panel);
        left = std::min(left, r.x);
        bottom = std::min(bottom, r.y);
        right = std::max(right, r.x + r.width);
        top = std::max(top, r.y + r.height);
    }
    // Moves the origin from the lower-left corner to the centre. In a 1000 x 600 area, buttons
    // spanning 800 to 1000 across and 500 to 600 up give the centre (400, 250) and the size 200 x
    // 100.
    return PanelBox{0.5f * (left + right) - 0.5f * panel.width, 0.5f * (bottom + top) - 0.5f * panel.height,
                    right - left, top - bottom};
}

// Connects the buttons, hides the panel and clears the controller's flag, since a flag still set
// from the previous level would make the first update open the panel again. The layout is done
// while hidden, so the panel is in place when it first appears.
void GameEndPanel::start() {
    if (nextlevel != nullptr) nextlevel->onPress(*this, &GameEndPanel::onnextLevelButtonClick);
    if (rankgame != nullptr) rankgame->onPress(*this, &GameEndPanel::OnClickRateUs);
    if (facebookshare != nullptr) facebookshare->onPress(*this, &GameEndPanel::shareScoreOnFB);

    if (EndPanel != nullptr) EndPanel->setActive(false);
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

    // Tested every frame, so a banner that comes up while the panel is open is hidden too. The
    // test precedes the opening below, so on the frame the panel opens the banner is handled one
    // update later.
    if (EndPanel != nullptr && EndPanel->activeSelf()) {
        engine::Advertising* ads = engine::Advertising::of(e);
        if (ads != nullptr && ads->isBannerOnScreen()) {
            ads->hideBanner();
            if (main != nullptr) main->showBanner = false;
        }
    }
    // A change of the safe area alone (its insets) lays it out again too.
    if (e->screen().width() != screnaWidth || e->screen().height() != screnaHeight ||
        screenAreaChanged(laidOut_, menu_rows::screenAreaOf(e->screen()))) {
        // organizeButtons records the area and the counts but not the screen size, so the size is
        // stored here; otherwise this condition would hold on every frame.
        organizeButtons();
        screnaHeight = e->screen().height();
        screnaWidth = e->screen().width();
    }
    if (main == nullptr) return;
    // The flag only opens the panel; clearing it does not close it again.
    if (main->showENDpanel && EndPanel != nullptr) EndPanel->setActive(true);
    // organizeButtons copies these counts, so one change causes one new layout.
    if (main->targetsALL != targetsALL || main->targetsVisited != targetsVisited || main->specialsALL != specialsALL ||
        main->specialsVisited != specialsVisited)
        organizeButtons();
}

void GameEndPanel::organizeButtons() {
    EndPanelCounts counts;
    int level = 0;
    // Without a controller the counts stay zero, and the rows then read 0/0 with full stars,
    // because scoreFill returns 1 when there is nothing to visit.
    if (const Main* main = Main::immortal) {
        counts = EndPanelCounts{main->targetsALL, main->targetsVisited, main->specialsALL, main->specialsVisited};
        level = main->currentLevel;
    }
    targetsALL = counts.targetsALL;
    targetsVisited = counts.targetsVisited;
    specialsALL = counts.specialsALL;
    specialsVisited = counts.specialsVisited;

    const engine::Engine* e = engine();
    const ScreenArea area = e != nullptr ? menu_rows::screenAreaOf(e->screen()) : ScreenArea{};
    laidOut_ = area;
    const EndPanelLayout l = endPanelLayout(area, counts, level, endPanelKeepClear(area));

    place(EnergyPoints, l.EnergyPoints, area);
    place(EnergyPointsSTARS, l.EnergyPointsSTARS, area);
    // The filled row gets the same box as the empty one, so its fill amount covers the matching
    // share of the stars: 3 of 4 visited fills 0.75 of the width.
    place(EnergyPointsSTARSon, l.EnergyPointsSTARS, area);
    place(extraPoints, l.extraPoints, area);
    place(extraPointsSTARS, l.extraPointsSTARS, area);
    place(extraPointsSTARSon, l.extraPointsSTARS, area);
    place(objectOf(facebookshare), l.facebookshare, area);
    place(objectOf(nextlevel), l.nextlevel, area);
    place(objectOf(rankgame), l.rankgame, area);
    placeCaption(nextlevel, l);
    placeCaption(rankgame, l);

    setText(EnergyPoints, l.EnergyPointsText, l.scoreFontSize);
    setFill(EnergyPointsSTARSon, l.EnergyPointsFill);
    setText(extraPoints, l.extraPointsText, l.scoreFontSize);
    setFill(extraPointsSTARSon, l.extraPointsFill);
    placeShareText(shareTEXTonBtton, l);
}

void GameEndPanel::onnextLevelButtonClick() {
    Main* main = Main::immortal;
    engine::Engine* e = engine();
    if (main == nullptr || e == nullptr) return;
    // The three flags are set together so that only the next-level request stands, and before the
    // scene loads, because the level start reads them.
    main->loadNextLevel = true;
    main->reloadLevel = false;
    main->newGame = false;
    // A failed save is only printed to the error stream; the next level is loaded all the same.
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
    // The loops go over the addresses of the fields, so remap can change the pointers themselves.
    // A new object or button field has to be added to these lists, or a copied panel would keep
    // using the original's part.
    for (engine::GameObject** object : {&EndPanel, &EnergyPoints, &EnergyPointsSTARS, &EnergyPointsSTARSon,
                                        &extraPoints, &extraPointsSTARS, &extraPointsSTARSon, &shareTEXTonBtton})
        remap(*object, map);
    for (engine::Button** button : {&facebookshare, &rankgame, &nextlevel}) remap(*button, map);
}

}  // namespace game

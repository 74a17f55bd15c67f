// The in-game controls' panel and its machine buttons (see the header).
#include "play/ControlPanel.h"

#include <cmath>
#include <iterator>
#include <string>

#include "assets/ButtonImages.h"
#include "assets/SoundBank.h"
#include "construction/YXZ.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Advertising.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/ElevatorButtons.h"
#include "play/Hero.h"
#include "play/HintPanel.h"
#include "play/MachineCalls.h"
#include "play/Magnes.h"
#include "play/Main.h"
#include "play/SceneNumbers.h"
#include "play/StartOrder.h"
#include "play/Zapadnia.h"

namespace game {
namespace {

// Runs the in-game controls: it keeps templates of the buttons and counters, places copies of them
// for the current safe area, and turns presses into orders to the hero, the cabins and the hint
// panel. addControlPanel builds the templates and holders first, then start lays them out and
// update watches for size changes, banners and counter changes. State shared with the rest of the
// game goes through Main::immortal, which may be null and is checked before use; the machine
// buttons' handles are stored there, so each new layout must hand them over again.
engine::Vec2 toVec2(const PanelVec& v) { return engine::Vec2(v.x, v.y); }

std::int32_t pixels(float v) { return std::int32_t(std::lround(v)); }

Hero* heroOf(engine::Engine* engine, const Main& main) {
    engine::GameObject* hero = main.tower ? sceneObject(engine, main.tower->heroObject) : nullptr;
    return hero != nullptr ? hero->getComponent<Hero>() : nullptr;
}

// The hero stands in the cabin of the machine at its cell: it rides that
// cabin and is not on its way anywhere.
bool heroAboard(engine::Engine* engine, const Main& main, const Coordinates& heroCell) {
    const Hero* hero = heroOf(engine, main);
    // Needs main.tower to be set; pressUpOrDown checks that before it asks.
    engine::GameObject* cabin = sceneObject(engine, cabinAt(*main.tower, heroCell));
    if (hero == nullptr || cabin == nullptr || main.heroeinMove) return false;
    // Without the null check, a hero with nothing selected would match a cabin that has no YXZ
    // component, since both pointers would be null.
    return hero->selectedItem != nullptr && hero->selectedItem == cabin->getComponent<YXZ>();
}

// Whether an order given to the hero was taken (a refused one leaves no
// move under way).
template <class Order>
bool heroTakes(Main& main, Order&& order) {
    // The order itself returns nothing used here, so the answer is read from heroeinMove going
    // from false to true. A hero already moving gives false, although the order is still run.
    const bool moving = main.heroeinMove;
    order();
    return !moving && main.heroeinMove;
}

}  // namespace

int ControlPanel::executionOrder() const { return start_order::InGameControls; }

namespace {

constexpr double BannerSeconds = 60.0;

// A square screen, such as 1000 by 1000, is not portrait here.
bool portrait(const engine::Engine& e) { return e.screen().width() < e.screen().height(); }

void showBottomBanner(engine::Advertising& ads) {
    ads.showBanner(engine::BannerPosition::Bottom, engine::BannerSize::Smart);
}

engine::Text* textOf(engine::GameObject* label) {
    return label != nullptr ? label->getComponentInChildren<engine::Text>(true) : nullptr;
}

// What a machine button shows, carried over a new layout.
struct ButtonLook {
    bool shown = false;
    std::shared_ptr<engine::Sprite> picture;
};

}  // namespace

void ControlPanel::start() {
    coverSafeArea();
    layout();
}

void ControlPanel::update() {
    coverSafeArea();
    engine::Engine* e = engine();
    if (e == nullptr) return;
    holdNextPicture();
    bannerByState();
    bannerBySize();
    const engine::Rect& safe = e->screen().safeArea();
    // This has to come before writeCounters: a rebuild resets the counters' flags, and the new
    // labels then get their numbers in the same frame instead of showing the templates' captions.
    if (needsRelayout(laidOut_, pixels(safe.width), pixels(safe.height))) rebuild();
    Main* main = Main::immortal;
    // The flag works one way here: clearing it elsewhere closes an open panel, but setting it does
    // not open one. TaskOnClickHINT does the opening.
    if (main != nullptr && !main->HintPanelVisible && hintPanelActive()) hintPanel->setActive(false);
    writeCounters();
}

bool ControlPanel::hintPanelActive() const { return hintPanel != nullptr && hintPanel->activeSelf(); }

// Compares, each frame, the banner with what is on screen. An open hint panel or end panel takes
// the banner away and clears showBanner; once neither is up, the cleared flag leads to the last
// branch, which brings the banner back on a portrait screen. Expects a non-null engine(), which
// update has checked.
void ControlPanel::bannerByState() {
    Main* main = Main::immortal;
    engine::Advertising* ads = engine::Advertising::of(engine());
    if (main == nullptr || ads == nullptr) return;
    const bool panelUp = hintPanelActive();
    if (panelUp || main->showBanner || main->showENDpanel) {
        if ((panelUp || main->showENDpanel) && main->showBanner && ads->isBannerOnScreen()) {
            ads->hideBanner();
            main->showBanner = false;
        }
    } else if (portrait(*engine()) && !ads->isBannerOnScreen()) {
        showBottomBanner(*ads);
        // Set when the banner is asked for, not when it appears. While the flag is set the outer
        // test keeps this branch from asking again every frame; showBannerAgain makes the later
        // attempts.
        main->showBanner = true;
    }
}

// Acts only on the frame where the screen's size differs from the remembered one. Turning to
// landscape removes a banner on screen and clears showBanner; otherwise one is requested, provided
// no panel is up and none has been asked for already.
void ControlPanel::bannerBySize() {
    const engine::Engine& e = *engine();
    const std::int32_t width = e.screen().width();
    const std::int32_t height = e.screen().height();
    if (width == screnaWidth && height == screnaHeight) return;
    Main* main = Main::immortal;
    engine::Advertising* ads = engine::Advertising::of(engine());
    if (main != nullptr && ads != nullptr) {
        if (height < width) {
            if (ads->isBannerOnScreen()) {
                ads->hideBanner();
                main->showBanner = false;
            }
        } else if (!ads->isBannerOnScreen() && !hintPanelActive() && !main->showBanner && !main->showENDpanel) {
            main->showBanner = true;
            showBottomBanner(*ads);
        }
    }
    // The new size is remembered even when Main or the advertising service was missing, so that
    // change is not handled a second time.
    screnaHeight = height;
    screnaWidth = width;
}

// Called by the repeating timer that layout starts. It asks again only for a banner that is wanted
// but not on screen, and leaves showBanner as it is; a cleared flag is left to bannerByState.
void ControlPanel::showBannerAgain() {
    Main* main = Main::immortal;
    engine::Advertising* ads = engine::Advertising::of(engine());
    if (main == nullptr || ads == nullptr || engine() == nullptr) return;
    if (hintPanelActive() || !main->showBanner || ads->isBannerOnScreen() || main->showENDpanel) return;
    if (portrait(*engine())) showBottomBanner(*ads);
}

// A new layout makes new copies of every control. The machine buttons keep
// what they showed (the hero may stand at a stop, and nothing else would
// show them before the next arrival), and the counters are written again.
void ControlPanel::rebuild() {
    Main* main = Main::immortal;
    // The same four handles that placeMachineButtons fills in. A machine button added there must
    // be added here too, or it loses its look at the next layout. The index ties each handle to
    // its entry in `looks`.
    const SceneHandle MainState::*handed[] = {&MainState::magnes, &MainState::up, &MainState::down,
                                              &MainState::zapadnia};
    ButtonLook looks[std::size(handed)];
    if (main != nullptr)
        for (std::size_t i = 0; i < std::size(handed); ++i)
            if (engine::GameObject* button = sceneObject(engine(), main->*handed[i])) {
                // Must be read before the children are destroyed below, since the old copies are
                // the only place where this look is kept.
                looks[i].shown = button->activeSelf();
                if (auto* image = button->getComponent<engine::Image>()) looks[i].picture = image->sprite;
            }
    for (const auto& child : gameObject()->children()) child->destroy();
    // The second holder has to be emptied as well: placeCornerButtons puts some copies there, and
    // they would otherwise be doubled by the new layout.
    if (overEndPanel != nullptr)
        for (const auto& child : overEndPanel->children()) child->destroy();
    layout();
    if (main != nullptr)
        for (std::size_t i = 0; i < std::size(handed); ++i)
            if (engine::GameObject* button = sceneObject(engine(), main->*handed[i])) {
                // Main's handles now lead to the new copies. Where no picture was saved the
                // template's own stays, and a button that had no copy before is hidden, as `shown`
                // starts false.
                if (looks[i].picture)
                    if (auto* image = button->getComponent<engine::Image>()) image->sprite = looks[i].picture;
                button->setActive(looks[i].shown);
            }
    // Cleared flags make writeCounters fill the new labels although the numbers themselves have
    // not changed.
    firstsetLevel = firstsetStory = firstsetSpecial = false;
}

void ControlPanel::writeCounters() {
    Main* main = Main::immortal;
    if (main == nullptr) return;
    const engine::Vec4 green(finishedCounterColour.r, finishedCounterColour.g, finishedCounterColour.b,
                             finishedCounterColour.a);
    // Writes on the first pass after a layout and then only when the count changes. Without a
    // tower the flag stays false, so the next frame tries again.
    if (lastSpecial != main->specialsVisited || !firstsetSpecial) {
        if (main->tower) {
            if (engine::Text* text = textOf(inGameSpecialNR))
                text->text = counterText(main->specialsVisited, main->specialsALL);
            firstsetSpecial = true;
            lastSpecial = main->specialsVisited;
        }
        // The flag keeps an unwritten counter from being coloured: before a tower is there, 0 of 0
        // would already look complete. With 2 of 3 visited the colour stays; at 3 of 3 it turns to
        // the finished one.
        if (main->specialsALL == main->specialsVisited && firstsetSpecial) {
            // A level without special points shows no special counter.
            if (main->specialsVisited == 0) {
                if (inGameSpecialNR != nullptr) inGameSpecialNR->setActive(false);
                if (inGameSpecial != nullptr) inGameSpecial->setActive(false);
            }
            if (engine::Text* text = textOf(inGameSpecialNR)) text->color = green;
        }
    }
    // Follows the same steps as the special counter, except that 0 of 0 is not hidden: it stays
    // visible and takes the finished colour.
    if (lastStory != main->targetsVisited || !firstsetStory) {
        if (main->tower) {
            if (engine::Text* text = textOf(inGameTargetNR))
                text->text = counterText(main->targetsVisited, main->targetsALL);
            firstsetStory = true;
            lastStory = main->targetsVisited;
        }
        if (main->targetsALL == main->targetsVisited && firstsetStory)
            if (engine::Text* text = textOf(inGameTargetNR)) text->color = green;
    }
    if (!firstsetLevel && main->tower) {
        // The level number is the tower's Y. It is written once for each layout, so a later change
        // of Y shows only after the next rebuild.
        if (engine::Text* text = textOf(inGameLevelNR)) text->text = std::to_string(main->tower->Y);
        firstsetLevel = true;
    }
}

// Fetches one button picture per frame once the first drawing is over, which spreads the loading
// of the eight pictures over eight frames instead of delaying one.
void ControlPanel::holdNextPicture() {
    static constexpr const char* pictures[] = {button_images::up,   button_images::upE,    button_images::OFFup,
                                               button_images::down, button_images::downE,  button_images::OFFdown,
                                               button_images::magnes, button_images::zapadnia};
    if (heldPictures_.size() >= std::size(pictures) || Main::immortal == nullptr || !Main::immortal->firstDrawEND)
        return;
    // The number already held is the index of the next picture: with three held, the fourth entry,
    // button_images::down, is fetched. An entry is added whatever the lookup gives, so one failed
    // picture does not stop the rest.
    heldPictures_.push_back(engine()->assets().getSprite(pictures[heldPictures_.size()]).asset);
}

// The panel stands over the safe area, so the controls keep clear of any
// notch; its rectangle follows the safe area every frame, the layout only
// a change of its size.
void ControlPanel::coverSafeArea() {
    engine::Engine* e = engine();
    if (e == nullptr) return;
    const engine::Rect& safe = e->screen().safeArea();
    for (engine::GameObject* holder : {gameObject(), overEndPanel}) {
        auto* rect = holder != nullptr ? holder->getComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        // With anchors and pivot at zero, the safe area's x, y, width and height can be used as
        // position and size unchanged.
        rect->setAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
        rect->setPivot(engine::Vec2(0.0f));
        rect->setAnchoredPosition(engine::Vec2(safe.x, safe.y));
        rect->setSizeDelta(engine::Vec2(safe.width, safe.height));
    }
}

// Also called by rebuild, after it has removed the old copies; calling it on a filled panel would
// add a second set of controls. The result is kept in laidOut_, which update compares with the
// current safe area.
void ControlPanel::layout() {
    engine::Engine* e = engine();
    if (e == nullptr) return;
    const engine::Rect& safe = e->screen().safeArea();
    laidOut_ = controlPanelLayout(pixels(safe.width), pixels(safe.height));
    sw = laidOut_.sw;
    sh = laidOut_.sh;
    // Both sizes have to be set before the place functions run, because placeButton and
    // locateButtonTEXT take the copies' size and font size from these fields.
    buttonSize = toVec2(laidOut_.buttonSize);
    buttonSizeTEXT = toVec2(laidOut_.buttonSizeTEXT);
    margin = laidOut_.margin;
    placeCornerButtons(laidOut_);
    placeCounters(laidOut_);
    placeMachineButtons(laidOut_);
    // One repeating call for the panel's life, however often it is laid
    // out; bound to the panel, it ends with the scene.
    if (!e->timers().pending(bannerTimer_))
        bannerTimer_ = e->timers().callRepeating(BannerSeconds, BannerSeconds, [this] { showBannerAgain(); },
                                                 gameObject()->id());
}

// Copies the templates of the corner buttons, skipping a missing one, and connects each copy to
// its handler. The handler goes on the copy, not on the template, so a new layout has to connect
// it again.
void ControlPanel::placeCornerButtons(const ControlPanelLayout& laidOut) {
    Main* main = Main::immortal;
    const struct {
        CornerButtonKind kind;
        std::shared_ptr<engine::GameObject> source;
        void (ControlPanel::*handler)();
    } slots[] = {
        {CornerButtonKind::Vision, Vision, &ControlPanel::TaskOnClickGameVision},
        {CornerButtonKind::Hint, Hint, &ControlPanel::TaskOnClickHINT},
        {CornerButtonKind::Customize, Customize, &ControlPanel::TaskOnClickMenu},
    };
    for (const auto& slot : slots) {
        if (!slot.source) continue;
        const ControlPlacement placement = cornerButtonPlacement(laidOut, slot.kind);
        // A control that must stay usable over the end panel goes under the separate holder;
        // without that holder it falls back to this panel.
        engine::GameObject& parent =
            placement.overEndPanel && overEndPanel != nullptr ? *overEndPanel : *gameObject();
        engine::GameObject* copy = placeButton(parent, *slot.source, toVec2(placement.position), placement.active,
                                               placement.sizeMultiply);
        if (copy == nullptr) continue;
        if (auto* button = copy->getComponent<engine::Button>()) button->onPress(*this, slot.handler);
        // The hint button is the only corner button handed to Main, so that other code can find
        // its current copy.
        if (slot.kind == CornerButtonKind::Hint && main != nullptr) main->btninGameHINT = handleOf(copy);
    }
}

void ControlPanel::placeCounters(const ControlPanelLayout& laidOut) {
    const struct {
        CounterLabelKind kind;
        std::shared_ptr<engine::GameObject> source;
        // Which field remembers the copy; null for the plain captions, which are not touched again
        // after being placed.
        engine::GameObject* ControlPanel::*placed;
    } slots[] = {
        {CounterLabelKind::Level, Level, nullptr},
        {CounterLabelKind::LevelNR, LevelNR, &ControlPanel::inGameLevelNR},
        {CounterLabelKind::Target, Target, nullptr},
        {CounterLabelKind::TargetNR, TargetNR, &ControlPanel::inGameTargetNR},
        {CounterLabelKind::Special, Special, &ControlPanel::inGameSpecial},
        {CounterLabelKind::SpecialNR, SpecialNR, &ControlPanel::inGameSpecialNR},
    };
    for (const auto& slot : slots) {
        // Cleared before the template is checked: after a rebuild the field would otherwise still
        // point to a destroyed copy when there is no template to replace it.
        if (slot.placed != nullptr) this->*slot.placed = nullptr;
        if (!slot.source) continue;
        const ControlPlacement placement = counterLabelPlacement(laidOut, slot.kind);
        engine::GameObject* copy = locateButtonTEXT(*slot.source, toVec2(placement.position), placement.active,
                                                    placement.sizeMultiply, placement.points);
        if (slot.placed != nullptr) this->*slot.placed = copy;
    }
}

// Places the machine buttons and stores a handle to each in Main. Only the handler and the
// starting state are set here; on a new layout, rebuild puts the earlier visibility and picture
// back afterwards.
void ControlPanel::placeMachineButtons(const ControlPanelLayout& laidOut) {
    Main* main = Main::immortal;
    struct Slot {
        MachineButtonKind kind;
        std::shared_ptr<engine::GameObject> source;
        void (ControlPanel::*handler)();
        SceneHandle MainState::*handedTo;
    };
    const Slot slots[] = {
        {MachineButtonKind::Magnes, Magnes, &ControlPanel::TaskOnClickMAGNES, &MainState::magnes},
        {MachineButtonKind::Up, Up, &ControlPanel::TaskOnClickUP, &MainState::up},
        {MachineButtonKind::Down, Down, &ControlPanel::TaskOnClickDOWN, &MainState::down},
        {MachineButtonKind::Zapadnia, Zapadnia, &ControlPanel::TaskOnClickZAPADNIA, &MainState::zapadnia},
    };
    for (const Slot& slot : slots) {
        if (!slot.source) continue;
        const ControlPlacement placement = machineButtonPlacement(laidOut, slot.kind);
        engine::GameObject* copy = locateButton(*slot.source, toVec2(placement.position), placement.active, 1.0f);
        if (copy == nullptr) continue;
        if (auto* button = copy->getComponent<engine::Button>()) button->onPress(*this, slot.handler);
        if (main != nullptr) main->*slot.handedTo = handleOf(copy);
    }
}

namespace {

// Sets the template's place and size, then places a copy of it under
// `panel` with its local placement and the caption's font size.
engine::GameObject* placeCopy(engine::World& world, engine::GameObject& panel, engine::GameObject& o, engine::Vec2 p,
                              engine::Vec2 size, std::int32_t fontSize, bool active) {
    // The template is changed first so that the copy comes out with the right rectangle. The
    // template keeps these values until its next placement overwrites them.
    if (auto* rect = o.getComponent<engine::RectTransform>()) {
        rect->setAnchoredPosition(p);
        rect->setSizeDelta(size);
    }
    engine::GameObject* copy = world.instantiate(o, &panel);
    if (auto* label = copy->getComponentInChildren<engine::Text>(true)) label->fontSize = fontSize;
    copy->setActive(active);
    return copy;
}

}  // namespace

engine::GameObject* ControlPanel::locateButton(engine::GameObject& o, engine::Vec2 p, bool active,
                                               float sizeMultiply) {
    return placeButton(*gameObject(), o, p, active, sizeMultiply);
}

// The font size is half the whole part of the button's height, by integer division: a height of
// 91.7 gives 91, then 45. It does not follow sizeMultiply, which scales only the rectangle.
engine::GameObject* ControlPanel::placeButton(engine::GameObject& parent, engine::GameObject& o, engine::Vec2 p,
                                              bool active, float sizeMultiply) {
    if (world() == nullptr) return nullptr;
    return placeCopy(*world(), parent, o, p, buttonSize * sizeMultiply, std::int32_t(std::floor(buttonSize.y)) / 2,
                     active);
}

engine::GameObject* ControlPanel::locateButtonTEXT(engine::GameObject& o, engine::Vec2 p, bool active,
                                                   float sizeMultiply, bool points) {
    if (world() == nullptr) return nullptr;
    // `points` chooses the full label height; other labels get two thirds of it. With
    // buttonSizeTEXT 120 by 60 and a multiplier of 1, that is 120 by 60 against 120 by 40, both
    // with font size 30.
    const engine::Vec2 size =
        points ? buttonSizeTEXT * sizeMultiply
               : engine::Vec2(buttonSizeTEXT.x, buttonSizeTEXT.y * 2.0f / 3.0f) * sizeMultiply;
    return placeCopy(*world(), *gameObject(), o, p, size, std::int32_t(std::floor(buttonSizeTEXT.y)) / 2, active);
}

void ControlPanel::TaskOnClickGameVision() {
    if (Main* main = Main::immortal) main->LocalizeHero = !main->LocalizeHero;
}

void ControlPanel::TaskOnClickHINT() {
    Main* main = Main::immortal;
    if (main == nullptr || hintPanel == nullptr) return;
    // The panel's own state decides between closing and opening, and Main's flag is brought into
    // line with it.
    if (hintPanel->activeSelf()) {
        main->HintPanelVisible = false;
        hintPanel->setActive(false);
        return;
    }
    main->updateHints = true;
    // Has to be set along with the panel's activation, since update closes an active panel
    // whenever this flag is false.
    main->HintPanelVisible = true;
    hintPanel->setActive(true);
}

void ControlPanel::TaskOnClickMenu() {
    if (Main* main = Main::immortal) main->backToSettings = true;
    if (engine() != nullptr) engine()->scenes().loadScene(kMenuSceneNumber);
}

// Both directions share these steps and differ only in the call they ask for. The hero's being
// aboard is worked out first because the choice of call depends on it.
void ControlPanel::pressUpOrDown(bool up) {
    Main* main = Main::immortal;
    if (main == nullptr || !main->tower || !main->tower->heroPosition) return;
    Tower& tower = *main->tower;
    const Coordinates heroCell = *tower.heroPosition;
    const bool aboard = heroAboard(engine(), *main, heroCell);
    const CabinCall call = up ? upCall(tower, heroCell, aboard) : downCall(tower, heroCell, aboard);
    // With no call to make, nothing changes: the range stays up, no cabin is sent and no sound
    // starts.
    if (!call) return;
    main->cleanRange();
    sendCabin(call);
    if (engine::GameObject* sound = sceneObject(engine(), main->ElecvatorSound)) sound->setActive(true);
}

void ControlPanel::TaskOnClickUP() { pressUpOrDown(true); }

void ControlPanel::TaskOnClickDOWN() { pressUpOrDown(false); }

void ControlPanel::TaskOnClickMAGNES() {
    Main* main = Main::immortal;
    if (main == nullptr || !main->tower || !main->tower->heroPosition) return;
    Tower& tower = *main->tower;
    // The magnet's cell is both the hero's target and the place where the piece to switch on is
    // found.
    const std::optional<Coordinates> magnet = magnetLift(tower, *tower.heroPosition);
    Hero* hero = heroOf(engine(), *main);
    if (!magnet || hero == nullptr) return;
    // The range stays up when the hero cannot set off now.
    if (!heroTakes(*main, [&] { hero->goToTarget(*magnet); })) return;
    main->cleanRange();
    // Reached only once the hero has set off, so a refused order leaves the magnet as it was.
    if (engine::GameObject* piece = sceneObject(engine(), tower.at(*magnet).magnes))
        if (auto* component = piece->getComponent<game::Magnes>()) component->isON = true;
}

void ControlPanel::TaskOnClickZAPADNIA() {
    if (ZapadniaSound != nullptr) {
        // Switching the object off and on again starts its clip from the beginning through
        // playOnAwake, even if it is still playing from an earlier press. This comes before the
        // checks below, so every press is heard.
        ZapadniaSound->setActive(false);
        ZapadniaSound->setActive(true);
    }
    Main* main = Main::immortal;
    if (main == nullptr || !main->tower || !main->tower->heroPosition) return;
    const TrapdoorDrop drop = trapdoorDrop(*main->tower, *main->tower->heroPosition);
    if (!drop.machine) return;
    // The flap opens as soon as there is a machine, whether or not the hero has somewhere to land
    // or can set off.
    if (engine::GameObject* flap = sceneObject(engine(), drop.flap))
        if (auto* trapdoor = flap->getComponent<game::Zapadnia>()) trapdoor->open = true;
    Hero* hero = heroOf(engine(), *main);
    if (drop.landing == Landing::None || hero == nullptr) return;
    const bool taken = heroTakes(*main, [&] {
        // A pool is given to the hero as a cell, any other landing as the cabin's scene object.
        if (drop.landing == Landing::Pool) hero->goToTarget(drop.pool);
        else hero->goToTarget(sceneObject(engine(), drop.cabin));
    });
    // The range stays up when the hero cannot set off now.
    if (taken) main->cleanRange();
}

namespace {

// Builds a button that is not part of the scene; only the copies made by placeCopy are. The anchor
// picks the screen edge or corner that positions are measured from, and the centred pivot makes
// them refer to the button's middle. Without a registry or sprite the image is left without a
// picture.
std::shared_ptr<engine::GameObject> buttonTemplate(engine::AssetRegistry* assets, const std::string& name,
                                                   const std::string& image, PanelVec anchor) {
    auto root = std::make_shared<engine::GameObject>(name);
    auto* rect = root->addComponent<engine::RectTransform>();
    rect->setAnchors(toVec2(anchor), toVec2(anchor));
    rect->setPivot(engine::Vec2(0.5f));
    auto* picture = root->addComponent<engine::Image>();
    if (assets != nullptr)
        if (auto sprite = assets->getSprite(image)) picture->sprite = sprite.asset;
    root->addComponent<engine::Button>();
    return root;
}

std::shared_ptr<engine::GameObject> machineButtonTemplate(engine::AssetRegistry* assets, const std::string& name,
                                                          const char* image) {
    return buttonTemplate(assets, name, image, panel_anchor::middleLeft);
}

std::shared_ptr<engine::GameObject> cornerButtonTemplate(engine::AssetRegistry* assets, const std::string& name,
                                                         const char* image) {
    // Corner pictures are given by name and turned into a path here, whereas machineButtonTemplate
    // passes its image on unchanged.
    return buttonTemplate(assets, name, buttonPath(image), panel_anchor::topRight);
}

// A counter label: its text on a dark backing, so it reads over any part
// of the tower; neither catches taps, which reach the cells beneath.
std::shared_ptr<engine::GameObject> labelTemplate(const std::string& name, const std::string& caption, bool number) {
    auto root = std::make_shared<engine::GameObject>(name);
    auto* rect = root->addComponent<engine::RectTransform>();
    rect->setAnchors(toVec2(panel_anchor::topLeft), toVec2(panel_anchor::topLeft));
    rect->setPivot(engine::Vec2(0.5f));
    auto* backing = root->addComponent<engine::Image>();
    backing->color = engine::Vec4(0.05f, 0.07f, 0.12f, number ? 0.6f : 0.45f);
    backing->raycastTarget = false;
    // The text sits in a child, stretched over the backing. textOf and placeCopy search the
    // children for it, so they depend on there being a Text below the root.
    engine::GameObject* label = root->createChild("Text");
    label->addComponent<engine::RectTransform>()->stretchToParent();
    auto* text = label->addComponent<engine::Text>();
    text->text = caption;
    text->bold = number;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    // The starting colour, kept until writeCounters gives a finished counter its own.
    text->color = engine::Vec4(1.0f);
    text->raycastTarget = false;
    return root;
}

}  // namespace

// Builds two canvases: one with the panel, its sound and the hint panel, the other with the holder
// for controls above the end panel. The templates and holders must all be set before the panel's
// start runs, as layout skips any template that is missing.
engine::GameObject* addControlPanel(engine::SceneBuild& build) {
    engine::GameObject* canvas = build.createObject("InGameCanvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* object = build.createObject("ControlPanel", canvas);
    object->addComponent<engine::RectTransform>();
    auto* panel = object->addComponent<ControlPanel>();

    engine::AssetRegistry* assets = build.assets();
    panel->Vision = cornerButtonTemplate(assets, "Vision", buttons::kVision);
    // Off until the hint panel finds a hint to be had.
    panel->Hint = cornerButtonTemplate(assets, "Hint", buttons::kHintOff);
    panel->Customize = cornerButtonTemplate(assets, "Customize", buttons::kMenu);
    panel->Magnes = machineButtonTemplate(assets, "Magnes", button_images::magnes);
    panel->Up = machineButtonTemplate(assets, "Up", button_images::up);
    panel->Down = machineButtonTemplate(assets, "Down", button_images::down);
    panel->Zapadnia = machineButtonTemplate(assets, "Zapadnia", button_images::zapadnia);
    panel->Level = labelTemplate("Level", "Level", false);
    panel->LevelNR = labelTemplate("LevelNR", "1", true);
    panel->Target = labelTemplate("Target", "Targets", false);
    // A caption to start with; writeCounters replaces it once there is a tower.
    panel->TargetNR = labelTemplate("TargetNR", counterText(0, 0), true);
    panel->Special = labelTemplate("Special", "Specials", false);
    panel->SpecialNR = labelTemplate("SpecialNR", counterText(0, 0), true);

    // Outside the panel, whose children a new layout removes.
    engine::GameObject* sound = build.createObject("ZapadniaSound", canvas);
    auto* source = sound->addComponent<engine::AudioSource>();
    SoundBank* bank = build.engine() != nullptr ? build.engine()->service<SoundBank>() : nullptr;
    if (bank != nullptr) source->clip = bank->get("ZapadniaSound");
    // Together with the inactive start this keeps the sound silent until TaskOnClickZAPADNIA
    // switches the object on.
    source->playOnAwake = true;
    sound->setActive(false);
    panel->ZapadniaSound = sound;
    // Over the controls, and outside the panel too.
    panel->hintPanel = addHintPanel(*canvas, assets)->panel;

    engine::GameObject* overCanvas = build.createObject("InGameOverEndPanelCanvas");
    // A canvas of its own, because the sorting order is set for a whole canvas and the other
    // controls must keep theirs.
    overCanvas->addComponent<engine::Canvas>()->sortingOrder = kControlsOverEndPanelSortingOrder;
    engine::GameObject* over = build.createObject("ControlsOverEndPanel", overCanvas);
    over->addComponent<engine::RectTransform>();
    panel->overEndPanel = over;
    return object;
}

}  // namespace game

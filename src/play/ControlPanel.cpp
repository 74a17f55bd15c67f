// The in-game controls' panel and its machine buttons (see the header).
#include "play/ControlPanel.h"

#include <cmath>
#include <iterator>

#include "assets/SoundBank.h"
#include "construction/YXZ.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/ElevatorButtons.h"
#include "play/Hero.h"
#include "play/MachineCalls.h"
#include "play/Magnes.h"
#include "play/Main.h"
#include "play/StartOrder.h"
#include "play/Zapadnia.h"

namespace game {
namespace {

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
    engine::GameObject* cabin = sceneObject(engine, cabinAt(*main.tower, heroCell));
    if (hero == nullptr || cabin == nullptr || main.heroeinMove) return false;
    return hero->selectedItem != nullptr && hero->selectedItem == cabin->getComponent<YXZ>();
}

// Whether an order given to the hero was taken (a refused one leaves no
// move under way).
template <class Order>
bool heroTakes(Main& main, Order&& order) {
    const bool moving = main.heroeinMove;
    order();
    return !moving && main.heroeinMove;
}

}  // namespace

int ControlPanel::executionOrder() const { return start_order::InGameControls; }

void ControlPanel::start() {
    coverSafeArea();
    layout();
}

void ControlPanel::update() {
    coverSafeArea();
    engine::Engine* e = engine();
    if (e == nullptr) return;
    holdNextPicture();
    const engine::Rect& safe = e->screen().safeArea();
    if (!needsRelayout(laidOut_, pixels(safe.width), pixels(safe.height))) return;
    for (const auto& child : gameObject()->children()) child->destroy();
    layout();
}

void ControlPanel::holdNextPicture() {
    static constexpr const char* pictures[] = {button_images::up,   button_images::upE,    button_images::OFFup,
                                               button_images::down, button_images::downE,  button_images::OFFdown,
                                               button_images::magnes, button_images::zapadnia};
    if (heldPictures_.size() >= std::size(pictures) || Main::immortal == nullptr || !Main::immortal->firstDrawEND)
        return;
    heldPictures_.push_back(engine()->assets().getSprite(pictures[heldPictures_.size()]).asset);
}

// The panel stands over the safe area, so the controls keep clear of any
// notch; its rectangle follows the safe area every frame, the layout only
// a change of its size.
void ControlPanel::coverSafeArea() {
    engine::Engine* e = engine();
    auto* rect = gameObject()->getComponent<engine::RectTransform>();
    if (e == nullptr || rect == nullptr) return;
    const engine::Rect& safe = e->screen().safeArea();
    rect->setAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
    rect->setPivot(engine::Vec2(0.0f));
    rect->setAnchoredPosition(engine::Vec2(safe.x, safe.y));
    rect->setSizeDelta(engine::Vec2(safe.width, safe.height));
}

void ControlPanel::layout() {
    engine::Engine* e = engine();
    if (e == nullptr) return;
    const engine::Rect& safe = e->screen().safeArea();
    laidOut_ = controlPanelLayout(pixels(safe.width), pixels(safe.height));
    sw = laidOut_.sw;
    sh = laidOut_.sh;
    buttonSize = toVec2(laidOut_.buttonSize);
    buttonSizeTEXT = toVec2(laidOut_.buttonSizeTEXT);
    margin = laidOut_.margin;
    // The corner buttons and the counters take their places here too.
    placeMachineButtons(laidOut_);
}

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

engine::GameObject* ControlPanel::locateButton(engine::GameObject& o, engine::Vec2 p, bool active,
                                               float sizeMultiply) {
    if (world() == nullptr) return nullptr;
    if (auto* rect = o.getComponent<engine::RectTransform>()) {
        rect->setAnchoredPosition(p);
        rect->setSizeDelta(buttonSize * sizeMultiply);
    }
    engine::GameObject* copy = world()->instantiate(o, gameObject());
    if (auto* label = copy->getComponentInChildren<engine::Text>(true))
        label->fontSize = std::int32_t(std::floor(buttonSize.y)) / 2;
    copy->setActive(active);
    return copy;
}

void ControlPanel::pressUpOrDown(bool up) {
    Main* main = Main::immortal;
    if (main == nullptr || !main->tower || !main->tower->heroPosition) return;
    Tower& tower = *main->tower;
    const Coordinates heroCell = *tower.heroPosition;
    const bool aboard = heroAboard(engine(), *main, heroCell);
    const CabinCall call = up ? upCall(tower, heroCell, aboard) : downCall(tower, heroCell, aboard);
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
    const std::optional<Coordinates> magnet = magnetLift(tower, *tower.heroPosition);
    Hero* hero = heroOf(engine(), *main);
    if (!magnet || hero == nullptr) return;
    // The range stays up when the hero cannot set off now.
    if (!heroTakes(*main, [&] { hero->goToTarget(*magnet); })) return;
    main->cleanRange();
    if (engine::GameObject* piece = sceneObject(engine(), tower.at(*magnet).magnes))
        if (auto* component = piece->getComponent<game::Magnes>()) component->isON = true;
}

void ControlPanel::TaskOnClickZAPADNIA() {
    if (ZapadniaSound != nullptr) {
        ZapadniaSound->setActive(false);
        ZapadniaSound->setActive(true);
    }
    Main* main = Main::immortal;
    if (main == nullptr || !main->tower || !main->tower->heroPosition) return;
    const TrapdoorDrop drop = trapdoorDrop(*main->tower, *main->tower->heroPosition);
    if (!drop.machine) return;
    if (engine::GameObject* flap = sceneObject(engine(), drop.flap))
        if (auto* trapdoor = flap->getComponent<game::Zapadnia>()) trapdoor->open = true;
    Hero* hero = heroOf(engine(), *main);
    if (drop.landing == Landing::None || hero == nullptr) return;
    const bool taken = heroTakes(*main, [&] {
        if (drop.landing == Landing::Pool) hero->goToTarget(drop.pool);
        else hero->goToTarget(sceneObject(engine(), drop.cabin));
    });
    // The range stays up when the hero cannot set off now.
    if (taken) main->cleanRange();
}

namespace {

std::shared_ptr<engine::GameObject> machineButtonTemplate(engine::AssetRegistry* assets, const std::string& name,
                                                          const char* image) {
    auto root = std::make_shared<engine::GameObject>(name);
    auto* rect = root->addComponent<engine::RectTransform>();
    rect->setAnchors(toVec2(panel_anchor::middleLeft), toVec2(panel_anchor::middleLeft));
    rect->setPivot(engine::Vec2(0.5f));
    auto* picture = root->addComponent<engine::Image>();
    if (assets != nullptr)
        if (auto sprite = assets->getSprite(image)) picture->sprite = sprite.asset;
    root->addComponent<engine::Button>();
    return root;
}

}  // namespace

engine::GameObject* addControlPanel(engine::SceneBuild& build) {
    engine::GameObject* canvas = build.createObject("InGameCanvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* object = build.createObject("ControlPanel", canvas);
    object->addComponent<engine::RectTransform>();
    auto* panel = object->addComponent<ControlPanel>();

    engine::AssetRegistry* assets = build.assets();
    panel->Magnes = machineButtonTemplate(assets, "Magnes", button_images::magnes);
    panel->Up = machineButtonTemplate(assets, "Up", button_images::up);
    panel->Down = machineButtonTemplate(assets, "Down", button_images::down);
    panel->Zapadnia = machineButtonTemplate(assets, "Zapadnia", button_images::zapadnia);

    // Outside the panel, whose children a new layout removes.
    engine::GameObject* sound = build.createObject("ZapadniaSound", canvas);
    auto* source = sound->addComponent<engine::AudioSource>();
    SoundBank* bank = build.engine() != nullptr ? build.engine()->service<SoundBank>() : nullptr;
    if (bank != nullptr) source->clip = bank->get("ZapadniaSound");
    source->playOnAwake = true;
    sound->setActive(false);
    panel->ZapadniaSound = sound;
    return object;
}

}  // namespace game

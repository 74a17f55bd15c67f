// The hint panel (see the header).
#include "play/HintPanel.h"

#include <cstdint>

#include "assets/ButtonImages.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Advertising.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "play/Main.h"

namespace game {
namespace {

constexpr const char* HintToEnd = "HintToEnd";
constexpr const char* HintToPoint = "HintToPoint";
constexpr const char* HintToSpecial = "HintToSpecial";

constexpr const char* NoHintMessage =
    "No hint right now. Step off the lift or platform, or try again in a moment.";

const engine::Vec4 FrameColour(0.07f, 0.09f, 0.15f, 0.92f);
const engine::Vec4 ButtonColour(0.95f, 0.96f, 0.98f, 1.0f);
const engine::Vec4 MessageColour(1.0f, 0.94f, 0.82f, 1.0f);
const engine::Vec4 InkColour(0.1f, 0.12f, 0.2f, 1.0f);

engine::RectTransform* rectOf(engine::GameObject* object) {
    return object != nullptr ? object->getComponent<engine::RectTransform>() : nullptr;
}

void place(engine::GameObject* object, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
           engine::Vec2 position, engine::Vec2 size) {
    engine::RectTransform* rect = rectOf(object);
    if (rect == nullptr) return;
    rect->setAnchors(anchorMin, anchorMax);
    rect->setPivot(pivot);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
}

// A control across the panel's middle nine tenths, a high, centred at p.
void placeControl(engine::GameObject* object, const HintControlPlace& where, float a) {
    if (object == nullptr) return;
    place(object, engine::Vec2(0.05f, 0.5f), engine::Vec2(0.95f, 0.5f), engine::Vec2(0.5f),
          engine::Vec2(where.position.x, where.position.y), engine::Vec2(0.0f, a));
    object->setActive(where.shown);
}

// A hint button's insides: its face, its picture at the left, its caption
// beside it.
void placeBar(engine::GameObject* object, float a, int fontSize) {
    if (object == nullptr) return;
    place(object->findChild("Face"), engine::Vec2(0.0f), engine::Vec2(1.0f), engine::Vec2(0.5f), engine::Vec2(0.0f),
          engine::Vec2(0.0f, -0.08f * a));
    place(object->findChild("Icon"), engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f),
          engine::Vec2(0.1f * a, 0.0f), engine::Vec2(0.8f * a, 0.8f * a));
    engine::GameObject* caption = object->findChild("Caption");
    place(caption, engine::Vec2(0.0f), engine::Vec2(1.0f), engine::Vec2(0.5f), engine::Vec2(0.45f * a, 0.0f),
          engine::Vec2(-1.1f * a, 0.0f));
    if (caption != nullptr)
        if (auto* text = caption->getComponent<engine::Text>()) text->fontSize = fontSize;
}

engine::GameObject* object(engine::Button* button) { return button != nullptr ? button->gameObject() : nullptr; }

// A gift counter is only compared with the hints shown, so it may wrap; the
// one read from the tower file may already stand at the top of its range.
void countGift(std::int32_t& counter) { counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u); }

}  // namespace

void grantGift(MainState& main, const std::string& giftType) {
    if (giftType == HintToEnd) countGift(main.lastAddNrEND);
    else if (giftType == HintToPoint) countGift(main.lastAddNrPOINT);
    else if (giftType == HintToSpecial) countGift(main.lastAddNrSPECIAL);
    // "newEfect", "newColor", "roloadLevel", "respawn", "newHeor" and
    // "newFloor" are rewards this game never hands out.
}

void HintPanel::start() {
    if (buttonHintToEnd != nullptr) buttonHintToEnd->onPress(*this, &HintPanel::TaskOnClickHintToEnd);
    if (buttonHintToPoint != nullptr) buttonHintToPoint->onPress(*this, &HintPanel::TaskOnClickHintToPoint);
    if (buttonHintToSpecial != nullptr) buttonHintToSpecial->onPress(*this, &HintPanel::TaskOnClickHintToSpecial);
    if (buttonclose != nullptr) buttonclose->onPress(*this, &HintPanel::TaskOnClickClose);
    // A network's video must be loaded before it can be ready.
    if (engine::Advertising* ads = engine::Advertising::of(engine())) ads->loadRewardedVideo();
    screnaHeight = engine()->screen().height();
    screnaWidth = engine()->screen().width();
    layout();
}

// The holder covers the safe area, so the panel centred in it keeps clear of
// notches and the home bar.
void HintPanel::coverSafeArea() {
    const engine::Rect& safe = engine()->screen().safeArea();
    laidOutSafe_ = safe;
    place(gameObject(), engine::Vec2(0.0f), engine::Vec2(0.0f), engine::Vec2(0.0f), engine::Vec2(safe.x, safe.y),
          engine::Vec2(safe.width, safe.height));
}

void HintPanel::update() {
    showAvailability(hintAvailable());
    if (Main* main = Main::immortal; main != nullptr && main->updateHints) {
        layout();
        main->updateHints = false;
    }
    const engine::Screen& screen = engine()->screen();
    // A change of the safe area alone (its insets) lays it out again too.
    if (screen.height() != screnaHeight || screen.width() != screnaWidth || !(screen.safeArea() == laidOutSafe_)) {
        layout();
        screnaHeight = screen.height();
        screnaWidth = screen.width();
    }
}

bool HintPanel::hintAvailable() const {
    const engine::Advertising* ads = engine::Advertising::of(engine());
    const Main* main = Main::immortal;
    return ads != nullptr && ads->isRewardedVideoReady() && !(main != nullptr && main->HEROonShortForHint);
}

// The picture is compared as well as the flag: a new layout of the in-game
// controls makes a new hint button, which starts with the template's.
void HintPanel::showAvailability(bool available) {
    const Main* main = Main::immortal;
    engine::GameObject* button = main != nullptr ? sceneObject(engine(), main->btninGameHINT) : nullptr;
    engine::Image* image = button != nullptr ? button->getComponent<engine::Image>() : nullptr;
    const std::shared_ptr<engine::Sprite>& wanted = available ? hintON : hintOFF;
    if (image != nullptr && image->sprite != wanted) image->sprite = wanted;
    hintButton = available;
}

void HintPanel::layout() {
    const Main* main = Main::immortal;
    const HintSituation situation =
        main != nullptr ? hintSituation(hintAvailable(), main->HEROonShortForHint, main->targetsALL,
                                        main->targetsVisited, main->specialsALL, main->specialsVisited)
                        : HintSituation::NoHint;
    coverSafeArea();
    laidOut_ = hintPanelLayout(int(laidOutSafe_.width), int(laidOutSafe_.height), situation);
    const float a = laidOut_.controlHeight;

    place(panel, engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.0f, laidOut_.offsetY),
          engine::Vec2(laidOut_.width, 0.0f));
    place(frame, engine::Vec2(0.0f, 0.5f), engine::Vec2(1.0f, 0.5f), engine::Vec2(0.5f),
          engine::Vec2(0.0f, laidOut_.frameCentreY), engine::Vec2(0.0f, laidOut_.frameHeight));
    placeControl(errorPanel, laidOut_.message, a);
    placeControl(object(buttonHintToEnd), laidOut_.toEnd, a);
    placeControl(object(buttonHintToPoint), laidOut_.toPoint, a);
    placeControl(object(buttonHintToSpecial), laidOut_.toSpecial, a);
    placeControl(object(buttonclose), laidOut_.close, a);
    for (engine::Button* bar : {buttonHintToEnd, buttonHintToPoint, buttonHintToSpecial})
        placeBar(object(bar), a, laidOut_.captionFontSize);
    if (errorPanel != nullptr) {
        engine::GameObject* message = errorPanel->findChild("Message");
        place(message, engine::Vec2(0.0f), engine::Vec2(1.0f), engine::Vec2(0.5f), engine::Vec2(0.0f),
              engine::Vec2(-0.2f * a, -0.1f * a));
        if (message != nullptr)
            if (auto* text = message->getComponent<engine::Text>()) text->fontSize = laidOut_.messageFontSize;
    }
    // The close picture keeps to the lower part of its button, clear of the
    // control above, which its rectangle overlaps.
    if (engine::GameObject* close = object(buttonclose))
        place(close->findChild("Icon"), engine::Vec2(0.5f, 0.0f), engine::Vec2(0.5f, 0.0f), engine::Vec2(0.5f, 0.0f),
              engine::Vec2(0.0f, 0.05f * a), engine::Vec2(0.6f * a, 0.6f * a));
}

void HintPanel::TaskOnClickHintToEnd() {
    giftType = HintToEnd;
    showRevarderVideo();
}

void HintPanel::TaskOnClickHintToPoint() {
    giftType = HintToPoint;
    showRevarderVideo();
}

void HintPanel::TaskOnClickHintToSpecial() {
    giftType = HintToSpecial;
    showRevarderVideo();
}

void HintPanel::TaskOnClickClose() {
    if (Main* main = Main::immortal) main->HintPanelVisible = false;
}

void HintPanel::showRevarderVideo() {
    engine::Advertising* ads = engine::Advertising::of(engine());
    // The video may end after this scene is gone (the advertisement stays
    // over scene loads): the reward then goes to the controller directly.
    engine::Engine* e = engine();
    const engine::ObjectId holder = gameObject()->id();
    const std::string gift = giftType;
    const bool shown = ads != nullptr && ads->showRewardedVideo([e, holder, gift](bool completed) {
        engine::GameObject* owner = e->world().find(holder);
        if (HintPanel* self = owner != nullptr ? owner->getComponent<HintPanel>() : nullptr) {
            self->VideoComplete(completed);
            return;
        }
        if (completed && Main::immortal != nullptr) grantGift(*Main::immortal, gift);
    });
    // Nothing to show after all: the next layout shows the message instead.
    if (!shown)
        if (Main* main = Main::immortal) main->updateHints = true;
}

void HintPanel::VideoComplete(bool completed) {
    // Whatever the outcome, a network wants the next video loaded now.
    if (engine::Advertising* ads = engine::Advertising::of(engine())) ads->loadRewardedVideo();
    Main* main = Main::immortal;
    if (!completed || main == nullptr) return;
    grantGift(*main, giftType);
    main->HintPanelVisible = false;
}

namespace {

// A hint button: a face a little lower than its rectangle, so that buttons
// stacked edge to edge read as separate, its picture and its caption.
engine::GameObject* hintBar(engine::GameObject& parent, const std::string& name, const std::string& caption,
                            const char* picture, engine::AssetRegistry* assets) {
    engine::GameObject* bar = parent.createChild(name);
    bar->addComponent<engine::RectTransform>();
    bar->addComponent<engine::Image>()->color = engine::Vec4(0.0f);  // catches presses over the whole rectangle
    bar->addComponent<engine::Button>();
    engine::GameObject* face = engine::createPanel(*bar, "Face", ButtonColour);
    face->getComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject* label = engine::createLabel(*bar, "Caption", caption, 24);
    auto* text = label->getComponent<engine::Text>();
    text->color = InkColour;
    text->alignment = engine::TextAnchor::MiddleLeft;
    engine::GameObject* icon = bar->createChild("Icon");
    icon->addComponent<engine::RectTransform>();
    auto* image = icon->addComponent<engine::Image>();
    image->raycastTarget = false;
    if (assets != nullptr)
        if (auto sprite = assets->getSprite(buttonPath(picture))) image->sprite = sprite.asset;
    return bar;
}

}  // namespace

HintPanel* addHintPanel(engine::GameObject& canvas, engine::AssetRegistry* assets) {
    // The holder catches nothing and stays active; the page it shows is hidden at first.
    engine::GameObject* holder = canvas.createChild("HintPanel");
    holder->addComponent<engine::RectTransform>();
    auto* hints = holder->addComponent<HintPanel>();

    engine::GameObject* page = holder->createChild("hintPanel");
    page->addComponent<engine::RectTransform>();
    page->setActive(false);
    hints->panel = page;
    hints->frame = engine::createPanel(*page, "frame", FrameColour);

    engine::GameObject* message = engine::createPanel(*page, "errorPanel", MessageColour);
    engine::GameObject* text = engine::createLabel(*message, "Message", NoHintMessage, 24);
    text->getComponent<engine::Text>()->color = InkColour;
    hints->errorPanel = message;

    hints->buttonHintToSpecial =
        hintBar(*page, "buttonHintToSpecial", "Next special", buttons::kHintSpecial, assets)->getComponent<engine::Button>();
    hints->buttonHintToPoint =
        hintBar(*page, "buttonHintToPoint", "Next target", buttons::kHintPoint, assets)->getComponent<engine::Button>();
    hints->buttonHintToEnd =
        hintBar(*page, "buttonHintToEnd", "Road to the end", buttons::kHintEnd, assets)->getComponent<engine::Button>();

    // The close button draws only its picture: its rectangle overlaps the
    // control above it.
    engine::GameObject* close = page->createChild("buttonclose");
    close->addComponent<engine::RectTransform>();
    close->addComponent<engine::Button>();
    engine::GameObject* cross = close->createChild("Icon");
    cross->addComponent<engine::RectTransform>();
    auto* crossImage = cross->addComponent<engine::Image>();
    if (assets != nullptr)
        if (auto sprite = assets->getSprite(buttonPath(buttons::kClose))) crossImage->sprite = sprite.asset;
    hints->buttonclose = close->getComponent<engine::Button>();

    if (assets != nullptr) {
        if (auto on = assets->getSprite(buttonPath(buttons::kHint))) hints->hintON = on.asset;
        if (auto off = assets->getSprite(buttonPath(buttons::kHintOff))) hints->hintOFF = off.asset;
    }
    return hints;
}

}  // namespace game

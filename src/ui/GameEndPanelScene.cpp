// The level-end panel's scene objects (see the header).
#include "ui/GameEndPanelScene.h"

#include <memory>
#include <string>

#include "assets/ButtonImages.h"
#include "engine/AssetRegistry.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/GameEndPanel.h"
#include "ui/GameEndPanelText.h"

namespace game {
namespace {

// Builds the panel's object tree: a canvas carrying the GameEndPanel component, a full-screen
// cover below it, and on the cover the score lines, star rows and picture buttons. Each part is
// stored in the component's matching field, which is how the component later finds it. Looks and
// fixed captions are set here; positions, sizes, scores and the share text come from the
// component's layout when it starts, so the elements are created without them.
const engine::Vec4 kCover{0.04f, 0.06f, 0.11f, 0.85f};
const engine::Vec4 kWhite{1.0f};

// Returns null when there is no asset registry or the picture is not found; the caller still
// creates its object, with an image that has no sprite.
std::shared_ptr<engine::Sprite> sprite(engine::SceneBuild& build, const char* name) {
    engine::AssetRegistry* assets = build.assets();
    if (assets == nullptr) return nullptr;
    auto found = assets->getSprite(buttonPath(name));
    return found ? found.asset : nullptr;
}

// Every element gets its RectTransform at once, so the code below can use it without a null test.
engine::GameObject* element(engine::SceneBuild& build, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = build.createObject(name, parent);
    object->addComponent<engine::RectTransform>();
    return object;
}

engine::GameObject* scoreLine(engine::SceneBuild& build, engine::GameObject* panel, const std::string& name) {
    engine::GameObject* object = element(build, panel, name);
    auto* label = object->addComponent<engine::Text>();
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->bold = true;
    // Without wrapping, a score wider than its box stays on one line.
    label->wrap = false;
    label->color = kWhite;
    label->raycastTarget = false;
    return object;
}

engine::GameObject* starRow(engine::SceneBuild& build, engine::GameObject* panel, const std::string& name,
                            bool filled) {
    engine::GameObject* object = element(build, panel, name);
    auto* image = object->addComponent<engine::Image>();
    image->sprite = sprite(build, filled ? buttons::kStarsFull : buttons::kStarsEmpty);
    image->color = kWhite;
    image->raycastTarget = false;
    // Only the filled row is of the Filled type, which lets the panel's fill amount cut it to the
    // visited share.
    if (filled) image->type = engine::ImageType::Filled;
    return object;
}

// The image keeps its default raycastTarget, unlike the labels and star rows, because the button
// needs a surface that receives touches.
engine::Button* pictureButton(engine::SceneBuild& build, engine::GameObject* panel, const std::string& name,
                              const char* picture) {
    engine::GameObject* object = element(build, panel, name);
    auto* image = object->addComponent<engine::Image>();
    image->sprite = sprite(build, picture);
    image->color = kWhite;
    return object->addComponent<engine::Button>();
}

// A caption beside its button; the panel places and sizes it.
void caption(engine::SceneBuild& build, engine::Button* button, const std::string& text) {
    // The panel finds this child by the name "Caption", so renaming it here alone would leave it
    // unplaced. As a child of the button it moves along with it.
    engine::GameObject* object = element(build, button->gameObject(), "Caption");
    auto* label = object->addComponent<engine::Text>();
    label->text = text;
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->bold = true;
    label->color = kWhite;
    label->raycastTarget = false;
}

}  // namespace

engine::GameObject* addGameEndPanel(engine::SceneBuild& build) {
    engine::GameObject* canvas = build.createObject("EndPanelCanvas");
    canvas->addComponent<engine::Canvas>()->sortingOrder = kEndPanelSortingOrder;
    // The component sits on the canvas and not on the cover it shows and hides, so hiding the
    // cover leaves the component's own object active and able to open it again.
    auto* panel = canvas->addComponent<GameEndPanel>();

    // The cover catches every touch, so nothing under it reacts while the
    // level's summary is up; the view and menu buttons lie above it.
    engine::GameObject* cover = element(build, canvas, "EndPanel");
    cover->getComponent<engine::RectTransform>()->stretchToParent();
    cover->addComponent<engine::Image>()->color = kCover;
    panel->EndPanel = cover;

    panel->EnergyPoints = scoreLine(build, cover, "EnergyPoints");
    // The empty row is created before the filled one, which has to lie on top of it.
    panel->EnergyPointsSTARS = starRow(build, cover, "EnergyPointsSTARS", false);
    panel->EnergyPointsSTARSon = starRow(build, cover, "EnergyPointsSTARSon", true);
    panel->extraPoints = scoreLine(build, cover, "extraPoints");
    panel->extraPointsSTARS = starRow(build, cover, "extraPointsSTARS", false);
    panel->extraPointsSTARSon = starRow(build, cover, "extraPointsSTARSon", true);

    panel->facebookshare = pictureButton(build, cover, "facebookshare", buttons::kShare);
    // The share picture leaves its right part free for the text.
    engine::GameObject* shareText = element(build, panel->facebookshare->gameObject(), "shareTEXTonBtton");
    auto* shareRect = shareText->getComponent<engine::RectTransform>();
    // These anchors and the font size below are starting values; the panel's layout replaces both
    // when it starts.
    shareRect->setAnchors(engine::Vec2(0.47f, 0.1f), engine::Vec2(0.95f, 0.9f));
    shareRect->setSizeDelta(engine::Vec2(0.0f));
    // FittedText rather than a plain Text, because the panel sets its maxScale to enlarge the text
    // with the screen.
    auto* shareLabel = shareText->addComponent<FittedText>();
    shareLabel->fontSize = 16;
    shareLabel->alignment = engine::TextAnchor::MiddleCenter;
    shareLabel->color = kWhite;
    shareLabel->raycastTarget = false;
    panel->shareTEXTonBtton = shareText;

    panel->rankgame = pictureButton(build, cover, "rankgame", buttons::kRate);
    // The layout reserves a caption width of 8.8 font sizes, measured for this text in bold, and
    // uses it for both captions. A longer caption needs that constant raised as well.
    caption(build, panel->rankgame, "Rate the game");
    panel->nextlevel = pictureButton(build, cover, "nextlevel", buttons::kNextLevel);
    caption(build, panel->nextlevel, "Next level");
    return canvas;
}

}  // namespace game

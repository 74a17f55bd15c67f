// Building the menu scene (see the header). Texts are the game's own; the
// sizes and places of the pages' elements are the layout components' and
// are only given their anchors here.
#include "ui/MenuScene.h"

#include "assets/ButtonImages.h"
#include "assets/Canvas.h"
#include "assets/Palette.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/Gdpr.h"
#include "ui/SaveNotice.h"
#include "ui/SceneLoader.h"

#include <memory>
#include <string>

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using palette::rgb;

// Rows span this share of their column's width, centred.
constexpr float RowLeft = 0.08f;
// Together with RowLeft this leaves 0.84 of the column, about 680 pixels of an 810 pixel one. The
// two must add up to 1 for the rows to stay centred.
constexpr float RowRight = 0.92f;

const Vec4 kBackgroundBottom = rgb(22, 36, 56);
const Vec4 kBackgroundTop = rgb(46, 108, 178);
// Opaque: nothing of the page beneath a dialog may show through it.
const Vec4 kDialogBackdrop = rgb(18, 30, 46);
const Vec4 kButtonFace = rgb(246, 248, 250);
const Vec4 kButtonText = rgb(40, 52, 72);
const Vec4 kResumeFace = rgb(92, 190, 120);
const Vec4 kWarningFace = rgb(232, 106, 92);
// A tenth of white over the backdrop, mixed here so the face is opaque too.
const Vec4 kLinkFace = rgb(42, 52, 67);
const Vec4 kLinkText = rgb(150, 204, 246);
const Vec4 kLightText = rgb(250, 250, 246);

constexpr const char* kRestartQuestion = "Restart this level?\nIts progress will be lost.";
constexpr const char* kNewGameQuestion = "Start a new game?\nAll progress will be lost.";
constexpr const char* kConsentText =
    "<b>Your privacy</b>\n"
    "This game is free because it shows advertisements. May our advertising partner use personal data, "
    "such as your device's advertising ID, to personalise the advertisements you see?\n"
    "You can change your answer at any time in Settings > Privacy.";

// The colours change only from bottom to top, so four pixels of width are enough for a picture
// that is stretched over the whole canvas.
std::shared_ptr<engine::Sprite> backgroundSprite() {
    Canvas canvas(4, 256);
    canvas.fillGradient([](Vec2) { return -1.0f; }, kBackgroundBottom, kBackgroundTop);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "MenuBackground";
    sprite->texture = canvas.toTexture(sprite->name);
    // Covers the whole texture, so it must change together with the canvas size above.
    sprite->region = engine::Rect{0.0f, 0.0f, 4.0f, 256.0f};
    return sprite;
}

GameObject* stretched(GameObject& parent, const std::string& name) {
    GameObject* object = parent.createChild(name);
    object->addComponent<engine::RectTransform>()->stretchToParent();
    return object;
}

// A row of a column: the width from the anchors, height and place from the
// layout.
engine::RectTransform* rowRect(GameObject& object) {
    // A label arrives with its rectangle already made, while a button's fresh child object has
    // none yet.
    auto* rect = object.getComponent<engine::RectTransform>();
    if (rect == nullptr) rect = object.addComponent<engine::RectTransform>();
    // Both vertical anchors sit at the column's middle. That is what lets placeRow give the height
    // as a plain size and y as a distance from the centre.
    rect->setAnchors(Vec2(RowLeft, 0.5f), Vec2(RowRight, 0.5f));
    rect->setPivot(Vec2(0.5f));
    return rect;
}

// The 40 is only a starting size; in the consent dialog Gdpr::layout replaces it through
// setFontSize.
GameObject* label(GameObject& parent, const std::string& name, const std::string& text, Vec4 color, bool bold) {
    GameObject* object = engine::createLabel(parent, name, text, 40);
    rowRect(*object);
    auto* t = object->getComponent<engine::Text>();
    t->color = color;
    t->bold = bold;
    return object;
}

// A button row: the face, inset from the row so rows stacked edge to edge
// still read as separate buttons, takes the presses and carries the
// caption. A secondary button (close, back) is a smaller face in the lower
// part of its row, clear of the row above it, which its row overlaps.
engine::Button* button(GameObject& parent, const std::string& name, const std::string& caption, Vec4 face,
                       Vec4 text, bool secondary = false) {
    GameObject* object = parent.createChild(name);
    rowRect(*object);
    auto* pressed = object->addComponent<engine::Button>();
    // The row holds the Button, this child the colour, and the caption hangs below the child.
    // addSettingsPage looks the child up by the name Face, so the name must stay the same in both
    // places.
    GameObject* back = engine::createPanel(*object, "Face", face);
    auto* backRect = back->getComponent<engine::RectTransform>();
    // The secondary row overlaps the one above by its top quarter, so its face has to end below
    // 0.75. With a row of 180 pixels the face runs from about 11 to 126, and the row above begins
    // at 135.
    if (secondary)
        backRect->setAnchors(Vec2(0.2f, 0.06f), Vec2(0.8f, 0.7f));
    else
        backRect->setAnchors(Vec2(0.0f, 0.08f), Vec2(1.0f, 0.92f));
    // With no extra size the face is exactly the rectangle between its anchors and follows the row
    // when a layout resizes it.
    backRect->setSizeDelta(Vec2(0.0f));
    auto* captionText = engine::createLabel(*back, "Caption", caption, 40)->getComponent<engine::Text>();
    captionText->color = text;
    captionText->bold = true;
    return pressed;
}

// A page: the layout puts it over the safe area's column.
GameObject* page(GameObject& parent, const std::string& name) { return stretched(parent, name); }

// A dialog: an opaque backdrop over the whole screen, which takes every
// press meant for what lies beneath, and the column its rows stand in.
GameObject* dialog(GameObject& parent, const std::string& name) {
    GameObject* object = stretched(parent, name);
    object->addComponent<engine::Image>()->color = kDialogBackdrop;
    object->createChild(std::string(kDialogColumn))->addComponent<engine::RectTransform>();
    return object;
}

void addMainPage(SceneLoader& menu, GameObject& root) {
    GameObject* main = page(root, "MenuOnStart");
    menu.MenuOnStart = main;
    menu.Title = label(*main, "Title", "Tower", kLightText, true);
    menu.ResumeGame = button(*main, "ResumeGame", "Resume", kResumeFace, kLightText);
    menu.Settings = button(*main, "Settings", "Settings", kButtonFace, kButtonText);
}

void addSettingsPage(SceneLoader& menu, GameObject& root, engine::AssetRegistry* assets) {
    GameObject* settings = page(root, "SettingsPanel");
    menu.SettingsPanel = settings;
    menu.SettingsTitle = label(*settings, "SettingsTitle", "Settings", kLightText, true);
    menu.Sound = button(*settings, "Sound", "Sound", kButtonFace, kButtonText);
    menu.Restart = button(*settings, "Restart", "Restart level", kButtonFace, kButtonText);
    menu.NewGame = button(*settings, "NewGame", "New game", kButtonFace, kButtonText);
    menu.PrivacyPolicy = button(*settings, "PrivacyPolicy", "Privacy", kButtonFace, kButtonText);
    menu.ExitSP = button(*settings, "ExitSP", "Back", kButtonFace, kButtonText, true);

    GameObject* face = menu.Sound->gameObject()->findChild("Face")->createChild("SoundFace");
    face->addComponent<engine::RectTransform>();
    menu.SoundFace = face->addComponent<engine::Image>();
    menu.SoundFace->raycastTarget = false;
    if (assets != nullptr) {
        menu.SoundON = assets->getSprite(buttonPath(buttons::kSoundOn)).asset;
        menu.SoundOFF = assets->getSprite(buttonPath(buttons::kSoundOff)).asset;
    }
    menu.SoundFace->sprite = menu.SoundON;
}

// Plain pointers into the object tree, owning nothing. It carries one dialog's parts from
// confirmation to addDialogs, which copies them into the menu's fields.
struct Dialog {
    GameObject* object;
    GameObject* text;
    engine::Button* yes;
    engine::Button* no;
    engine::Button* close;
};

Dialog confirmation(GameObject& root, const std::string& name, const std::string& prefix,
                    const std::string& question, const std::string& yesCaption) {
    GameObject* object = dialog(root, name);
    GameObject& column = *object->findChild(std::string(kDialogColumn));
    Dialog d{object, label(column, prefix + "text", question, kLightText, false), nullptr, nullptr, nullptr};
    d.yes = button(column, prefix + "yes", yesCaption, kWarningFace, kLightText);
    d.no = button(column, prefix + "no", "No", kButtonFace, kButtonText);
    d.close = button(column, prefix + "exit", "Close", kButtonFace, kButtonText, true);
    object->setActive(false);
    return d;
}

void addDialogs(SceneLoader& menu, GameObject& root) {
    const Dialog restart = confirmation(root, "SureRestart", "R", kRestartQuestion, "Yes, restart");
    menu.SureRestart = restart.object;
    menu.Rtext = restart.text;
    menu.Ryes = restart.yes;
    menu.Rno = restart.no;
    menu.Rexit = restart.close;
    const Dialog newGame = confirmation(root, "SureNewGame", "NG", kNewGameQuestion, "Yes, new game");
    menu.SureNewGame = newGame.object;
    menu.NGtext = newGame.text;
    menu.NGyes = newGame.yes;
    menu.NGno = newGame.no;
    menu.NGexit = newGame.close;
}

GameObject* addConsentDialog(GameObject& canvas, GameObject& menuRoot) {
    GameObject* popup = dialog(canvas, "GDPRPopup");
    auto* consent = popup->addComponent<Gdpr>();
    consent->mainMenuPanel = &menuRoot;
    GameObject* column = popup->findChild(std::string(kDialogColumn));
    consent->column = column;
    consent->gdpr = label(*column, "gdpr", kConsentText, kLightText, false);
    consent->link = button(*column, "link", "How your data is used", kLinkFace, kLinkText);
    engine::Button* yes = button(*column, "yes", "Yes, personalise ads", kResumeFace, kLightText);
    engine::Button* no = button(*column, "no", "No, thanks", kButtonFace, kButtonText);
    yes->onPress(*consent, &Gdpr::YesButtonPressed);
    no->onPress(*consent, &Gdpr::NoButtonPressed);
    consent->yes = yes->gameObject();
    consent->no = no->gameObject();
    popup->setActive(false);
    return popup;
}

}  // namespace

void addMenu(engine::SceneBuild& build) {
    GameObject* canvas = build.createObject("MenuCanvas");
    canvas->addComponent<engine::Canvas>();

    GameObject* background = stretched(*canvas, "Background");
    auto* picture = background->addComponent<engine::Image>();
    picture->sprite = backgroundSprite();
    picture->raycastTarget = false;

    // The menu's own object, over the whole screen: its pages stand in the
    // safe area's column, its dialogs cover the screen.
    GameObject* root = stretched(*canvas, "Menu");
    auto* menu = root->addComponent<SceneLoader>();
    addMainPage(*menu, *root);
    addSettingsPage(*menu, *root, build.assets());
    addDialogs(*menu, *root);
    // Beside the menu, drawn over it.
    menu->GDPRPopup = addConsentDialog(*canvas, *root);
    addSaveNotice(build);
}

engine::SceneDefinition menuScene() { return engine::SceneDefinition{"Menu", {addMenu}}; }

}  // namespace game

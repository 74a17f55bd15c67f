// The menu component (see the header).
#include "ui/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/StoredSettings.h"
#include "play/Main.h"
#include "play/SceneNumbers.h"
#include "ui/MenuRows.h"
#include "ui/MenuScene.h"

#include <string>
#include <tuple>

namespace game {

using menu_rows::objectOf;
using menu_rows::placeRow;
using menu_rows::setFontSize;

namespace {

// A null object is skipped, so the handlers and start() can switch panels without checking which
// references the scene filled in.
void setActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->setActive(active);
}

// A button the scene leaves out is passed over. The handler is a member of this menu, so the press
// acts on the instance given here.
void bind(engine::Button* button, SceneLoader& menu, void (SceneLoader::*handler)()) {
    if (button != nullptr) button->onPress(menu, handler);
}

engine::GameObject* dialogColumn(engine::GameObject* dialog) {
    return dialog != nullptr ? dialog->findChild(std::string(kDialogColumn)) : nullptr;
}

}  // namespace

// The order matters at the end: pages are laid out, set to their opening state and given their
// handlers before the consent branch, which may switch this whole object off. Main and the
// advertising facility may each be absent, so each use checks its pointer.
void SceneLoader::start() {
    engine::Engine* e = engine();
    Main* main = Main::immortal;
    if (main != nullptr) setActive(sceneObject(e, main->Intro), true);

    engine::Advertising* ads = engine::Advertising::of(e);
    // The controller's two flags are cleared only when a banner really was on screen; otherwise
    // they keep their values.
    if (ads != nullptr && ads->isBannerOnScreen()) {
        ads->hideBanner();
        if (main != nullptr) {
            main->showBanner = false;
            main->showENDpanel = false;
        }
    }

    layout();
    setActive(SureNewGame, false);
    setActive(SureRestart, false);
    setActive(SettingsPanel, false);
    setActive(MenuOnStart, true);
    // Attached here rather than in onEnable, which runs again each time the menu comes back, while
    // the handlers need attaching once.
    attachPressHandlers();

    // Without an advertising facility there is nothing to ask about.
    if (ads == nullptr || ads->hasConsentAnswer()) {
        // A null facility takes this branch too, hence the second check: the popup is closed but
        // there is nothing to initialize.
        if (ads != nullptr) ads->initialize();
        setActive(GDPRPopup, false);
    } else {
        // The dialog lies outside the menu's own object, so it stays up
        // while the menu waits for the answer.
        setActive(GDPRPopup, true);
        // While the object is off, update() does not watch the screen. A change made meanwhile is
        // picked up by the layout in onEnable when the object is switched on again.
        gameObject()->setActive(false);
    }
}

void SceneLoader::onEnable() {
    layout();
    if (engine::Engine* e = engine()) e->assets().releaseUnused();
}

void SceneLoader::update() {
    const engine::Engine* e = engine();
    if (e == nullptr) return;
    // This relies on menuLayout recording in laidOut_.area the area it was given. layout()
    // replaces laidOut_, so one change of the screen leads to one new layout and not to one every
    // frame.
    if (screenAreaChanged(laidOut_.area, menu_rows::screenAreaOf(e->screen()))) layout();
}

// The lists hold the addresses of the members, so remap rewrites the fields themselves. A new
// object, button or image reference must be added here, or a cloned menu would go on using the
// original's. The two sound sprites are shared assets, not scene objects, and stay as they are.
void SceneLoader::remapReferences(const engine::CloneMap& map) {
    using menu_rows::remap;
    for (engine::GameObject** object : {&MenuOnStart, &SettingsPanel, &SureRestart, &Rtext, &SureNewGame, &NGtext,
                                        &GDPRPopup, &Title, &SettingsTitle})
        remap(*object, map);
    for (engine::Button** button : {&ResumeGame, &Settings, &Sound, &Restart, &NewGame, &PrivacyPolicy, &ExitSP,
                                    &Ryes, &Rno, &Rexit, &NGyes, &NGno, &NGexit})
        remap(*button, map);
    remap(SoundFace, map);
}

// Works out all the numbers first, then hands them to the rows. It is run again on every screen
// change and enabling, so it must give the same result when repeated. Without an engine it leaves
// the last layout standing.
void SceneLoader::layout() {
    const engine::Engine* e = engine();
    if (e == nullptr) return;
    laidOut_ = menuLayout(menu_rows::screenAreaOf(e->screen()));
    const MenuLayout& m = laidOut_;
    screnaHeight = m.screnaHeight;
    screnaWidth = m.screnaWidth;

    // The pages and the dialogs' rows stand in the safe area's column; the
    // dialogs' backdrops cover the whole screen as they are made to.
    for (engine::GameObject* column : {MenuOnStart, SettingsPanel, dialogColumn(SureRestart), dialogColumn(SureNewGame)})
        menu_rows::placeOnScreen(column, m.column);

    placeRow(objectOf(ResumeGame), m.ResumeGame);
    placeRow(objectOf(Settings), m.Settings);
    for (engine::Button* b : {ResumeGame, Settings}) setFontSize(objectOf(b), m.mainFontSize);
    placeRow(Title, m.title);
    setFontSize(Title, m.titleFontSize);

    placeRow(objectOf(Sound), m.Sound);
    placeRow(objectOf(Restart), m.Restart);
    placeRow(objectOf(NewGame), m.NewGame);
    placeRow(objectOf(PrivacyPolicy), m.PrivacyPolicy);
    placeRow(objectOf(ExitSP), m.ExitSP);
    for (engine::Button* b : {Sound, Restart, NewGame, PrivacyPolicy, ExitSP})
        setFontSize(objectOf(b), m.settingsFontSize);
    placeRow(SettingsTitle, m.settingsTitle);
    setFontSize(SettingsTitle, m.settingsTitleFontSize);

    // Must follow the placing of the Sound row above, because the picture and caption are measured
    // from the switch as it stands now.
    placeSoundFace();
    // Read from the settings at each layout, so the picture agrees with the stored choice,
    // whatever it showed before.
    showSoundFace(storedSoundSetting() != 0);

    // Both dialogs take the same m.dialog places, so a change there moves the restart and the
    // new-game dialog alike. Their buttons use the settings page's font size; only the text has
    // its own.
    for (auto [text, yes, no, close] :
         {std::make_tuple(Rtext, Ryes, Rno, Rexit), std::make_tuple(NGtext, NGyes, NGno, NGexit)}) {
        placeRow(text, m.dialog.text);
        setFontSize(text, m.dialog.textFontSize);
        placeRow(objectOf(yes), m.dialog.yes);
        placeRow(objectOf(no), m.dialog.no);
        placeRow(objectOf(close), m.dialog.close);
        for (engine::Button* b : {yes, no, close}) setFontSize(objectOf(b), m.settingsFontSize);
    }
}

// Each dialog's close button shares the handler of its No button, so closing a dialog counts as
// declining.
void SceneLoader::attachPressHandlers() {
    bind(ResumeGame, *this, &SceneLoader::TaskOnClickLoadGame);
    bind(Settings, *this, &SceneLoader::TaskOnClickSettings);
    bind(ExitSP, *this, &SceneLoader::TaskOnClickExitSP);
    bind(Sound, *this, &SceneLoader::TaskOnClickSound);
    bind(PrivacyPolicy, *this, &SceneLoader::TaskOnClickPrivacyPolicy);
    bind(Restart, *this, &SceneLoader::TaskOnClickRestart);
    bind(Ryes, *this, &SceneLoader::TaskOnClickRestartYES);
    bind(Rno, *this, &SceneLoader::TaskOnClickRestartNO);
    bind(Rexit, *this, &SceneLoader::TaskOnClickRestartNO);
    bind(NewGame, *this, &SceneLoader::TaskOnClickNewGame);
    bind(NGyes, *this, &SceneLoader::TaskOnClickNewGameYES);
    bind(NGno, *this, &SceneLoader::TaskOnClickNewGameNO);
    bind(NGexit, *this, &SceneLoader::TaskOnClickNewGameNO);
}

// The picture is a square at the left of the switch's face, the caption
// centred in the rest; both follow the face's height as laid out now.
void SceneLoader::placeSoundFace() {
    if (SoundFace == nullptr || SoundFace->gameObject()->parent() == nullptr) return;
    engine::GameObject* face = SoundFace->gameObject()->parent();
    const float height = engine::screenRectOf(*face).height;
    // For a face 100 high the inset is 10 and the picture 80 by 80, which leaves a margin of 10
    // above, below and to its left.
    const float inset = 0.1f * height;
    const float side = height - 2.0f * inset;
    if (auto* rect = SoundFace->gameObject()->getComponent<engine::RectTransform>()) {
        rect->setAnchors(engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f));
        rect->setPivot(engine::Vec2(0.0f, 0.5f));
        rect->setAnchoredPosition(engine::Vec2(inset, 0.0f));
        rect->setSizeDelta(engine::Vec2(side, side));
    }
    auto* caption = face->getComponentInChildren<engine::Text>(true);
    auto* captionRect = caption != nullptr ? caption->gameObject()->getComponent<engine::RectTransform>() : nullptr;
    if (captionRect != nullptr) {
        // With a height of 100 this is 80 + 20 = 100. The caption is made 100 narrower than the
        // face and moved right by 50, so its left edge stands 100 in and its right edge meets the
        // face's.
        const float taken = side + 2.0f * inset;
        captionRect->stretchToParent();
        captionRect->setSizeDelta(engine::Vec2(-taken, 0.0f));
        captionRect->setAnchoredPosition(engine::Vec2(taken / 2.0f, 0.0f));
    }
}

// The stored number means "sound off": 0 is on, and any other value is off. A setting never
// written, or a missing platform, reads as 0, so sound is on by default.
std::int32_t SceneLoader::storedSoundSetting() const {
    engine::Platform* platform = engine::Platform::of(engine());
    if (platform == nullptr) return 0;
    return platform->settings().getInt(std::string(SoundSettingKey), 0);
}

void SceneLoader::showSoundFace(bool soundOff) {
    if (SoundFace != nullptr) SoundFace->sprite = soundOff ? SoundOFF : SoundON;
}

// Resume, restart and new game all leave through here. They differ only in the request flag set on
// the controller beforehand.
void SceneLoader::loadLoadingScreen() {
    if (engine::Engine* e = engine()) e->scenes().loadScene(kLoadingSceneNumber);
}

void SceneLoader::TaskOnClickLoadGame() { loadLoadingScreen(); }

// This and TaskOnClickExitSP are a pair: each hides one page and shows the other, so the two pages
// are not left open together.
void SceneLoader::TaskOnClickSettings() {
    setActive(MenuOnStart, false);
    setActive(SettingsPanel, true);
}

void SceneLoader::TaskOnClickExitSP() {
    setActive(SettingsPanel, false);
    setActive(MenuOnStart, true);
}

// Turns the stored setting over, then brings the audio and the picture in line. With 0 stored,
// soundWasOff is false: 1 is written, the audio is paused and the "off" face shown. The next press
// writes 0 and undoes both. Without a platform nothing changes, since the choice could not be
// kept; without an audio system the setting and picture still change.
void SceneLoader::TaskOnClickSound() {
    engine::Engine* e = engine();
    engine::Platform* platform = engine::Platform::of(e);
    if (platform == nullptr) return;
    const bool soundWasOff = storedSoundSetting() != 0;
    platform->settings().setInt(std::string(SoundSettingKey), soundWasOff ? 0 : 1);
    if (engine::AudioSystem* audio = engine::AudioSystem::of(e)) audio->setPaused(!soundWasOff);
    showSoundFace(!soundWasOff);
}

// Opens the same popup that start() shows when no answer is recorded, but here the menu stays
// active.
void SceneLoader::TaskOnClickPrivacyPolicy() { setActive(GDPRPopup, true); }

void SceneLoader::TaskOnClickRestart() { setActive(SureRestart, true); }

void SceneLoader::TaskOnClickRestartYES() { ClickRestart(); }

void SceneLoader::TaskOnClickRestartNO() { setActive(SureRestart, false); }

void SceneLoader::TaskOnClickNewGame() { setActive(SureNewGame, true); }

void SceneLoader::TaskOnClickNewGameYES() { ClickNewGame(); }

void SceneLoader::TaskOnClickNewGameNO() { setActive(SureNewGame, false); }

// The flag is raised before the load is asked for, so it is already there when the next scenes
// start. Without a controller the loading screen still opens, but no restart is requested.
void SceneLoader::ClickRestart() {
    if (Main* main = Main::immortal) main->reloadLevel = true;
    loadLoadingScreen();
}

// Works as ClickRestart does, with the newGame flag in place of reloadLevel.
void SceneLoader::ClickNewGame() {
    if (Main* main = Main::immortal) main->newGame = true;
    loadLoadingScreen();
}

}  // namespace game

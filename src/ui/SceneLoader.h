// The menu (scene 0): its main page and settings page, the sound switch,
// the restart and new-game confirmations and the way into the consent
// dialog. At scene start it brings the intro music back, takes a banner
// left from play off the screen, lays the pages out, opens the main page,
// attaches the press handlers and either starts the advertising facility
// (an answer on consent is recorded) or shows the consent dialog and hides
// the menu until the answer. Its pages stand in the safe area; it lays out
// again whenever the screen or its safe area changes and each time it is
// enabled, when it also lets the assets nothing uses any more go. Must not hold layout rules (MenuLayout does) or touch
// the level: it only sets the request flags on the controller and loads the
// loading screen.
#pragma once

#include "engine/Component.h"
#include "ui/MenuLayout.h"

#include <cstdint>
#include <memory>

namespace engine {
class Button;
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class SceneLoader : public engine::ComponentOf<SceneLoader> {
public:
    engine::GameObject* MenuOnStart = nullptr;
    engine::Button* ResumeGame = nullptr;
    engine::Button* Settings = nullptr;

    engine::GameObject* SettingsPanel = nullptr;
    engine::Button* Sound = nullptr;
    engine::Button* Restart = nullptr;
    engine::Button* NewGame = nullptr;
    engine::Button* PrivacyPolicy = nullptr;
    engine::Button* ExitSP = nullptr;

    engine::GameObject* SureRestart = nullptr;
    engine::GameObject* Rtext = nullptr;
    engine::Button* Ryes = nullptr;
    engine::Button* Rno = nullptr;
    engine::Button* Rexit = nullptr;

    engine::GameObject* SureNewGame = nullptr;
    engine::GameObject* NGtext = nullptr;
    engine::Button* NGyes = nullptr;
    engine::Button* NGno = nullptr;
    engine::Button* NGexit = nullptr;

    // The sound switch's two faces and the picture on the switch that
    // shows one of them.
    std::shared_ptr<engine::Sprite> SoundON;
    std::shared_ptr<engine::Sprite> SoundOFF;
    engine::Image* SoundFace = nullptr;

    engine::GameObject* GDPRPopup = nullptr;

    // The pages' titles (optional).
    engine::GameObject* Title = nullptr;
    engine::GameObject* SettingsTitle = nullptr;

    std::int32_t screnaHeight = 0;
    std::int32_t screnaWidth = 0;

    void start() override;
    void onEnable() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

    // Press handlers.
    void TaskOnClickLoadGame();
    void TaskOnClickSettings();
    void TaskOnClickExitSP();
    void TaskOnClickSound();
    void TaskOnClickPrivacyPolicy();
    void TaskOnClickRestart();
    void TaskOnClickRestartYES();
    void TaskOnClickRestartNO();
    void TaskOnClickNewGame();
    void TaskOnClickNewGameYES();
    void TaskOnClickNewGameNO();
    void ClickRestart();
    void ClickNewGame();

    // The layout last made (for tests and tools).
    const MenuLayout& laidOut() const { return laidOut_; }

private:
    void layout();
    void attachPressHandlers();
    void placeSoundFace();
    void showSoundFace(bool soundOff);
    std::int32_t storedSoundSetting() const;
    void loadLoadingScreen();

    MenuLayout laidOut_;
};

}  // namespace game

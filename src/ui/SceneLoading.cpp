// The loading screen (see the header).
#include "ui/SceneLoading.h"

#include <iostream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/platform/Advertising.h"
#include "engine/ui/Text.h"
#include "play/Main.h"
#include "play/MainSaves.h"
#include "play/SceneNumbers.h"
#include "ui/LoadingRules.h"
#include "ui/MenuRows.h"

namespace game {

void SceneLoading::start() {
    Loaded<heroSave> hero = loadHeroPosition(saveFolderOf(engine()));
    // A damaged hero file met here is set aside like anywhere else, and said.
    for (const std::string& problem : hero.problems) std::cerr << "loading screen: " << problem << '\n';
    // Without a usable record the optional is emptied, so update() hands interstitialDue a null
    // hero rather than an older one.
    if (hero.loaded())
        heroPLOAD = std::move(hero.record);
    else
        heroPLOAD.reset();
    interestialshowed = false;
    layout();
    startBackgroundLoad();
}

// Stores the area it worked from in area_, which update() compares with the screen to decide on
// the next layout.
void SceneLoading::layout() {
    const engine::Engine* e = engine();
    if (e == nullptr) return;
    area_ = menu_rows::screenAreaOf(e->screen());
    // The labels' bands are shares of the safe area, clear of any notch.
    menu_rows::placeOnScreen(gameObject(), area_.safe);
    laidOut_ = loadingLayout(area_.safe.width, area_.safe.height);
    if (percent != nullptr) percent->fontSize = laidOut_.percentFontSize;
    if (title != nullptr) title->fontSize = laidOut_.titleFontSize;
}

// The first step starts the load and sets operation_; the second looks at it each frame until it
// returns false. Both lambdas hold a bare `this`, so the routine must not outlive this object.
void SceneLoading::startBackgroundLoad() {
    engine::Engine* e = engine();
    if (e == nullptr) return;
    engine::Routine routine;
    routine.call([this, e] { operation_ = e->scenes().loadSceneInBackground(kPlaySceneNumber); })
        .eachFrameWhile([this](float) {
            // The operation is null when the play scene is missing; the routine then ends and the
            // label keeps its text.
            if (!operation_ || operation_->cancelled()) return false;
            if (operation_->progress() >= 1.0f) return false;
            if (percent != nullptr) percent->text = percentText(operation_->progress());
            return true;
        });
    // Bound to this object: the routine ends with the loading screen.
    e->routines().start(std::move(routine), gameObject()->id());
}

void SceneLoading::update() {
    const engine::Engine* e = engine();
    if (e != nullptr && screenAreaChanged(area_, menu_rows::screenAreaOf(e->screen()))) layout();
    engine::Advertising* ads = engine::Advertising::of(engine());
    const bool ready = ads != nullptr && ads->isInterstitialReady();
    // `ads` is used unchecked below. A null facility makes `ready` false, so interstitialDue must
    // refuse whenever `ready` is false. Setting interestialshowed afterwards keeps later frames
    // from showing another.
    if (!interstitialDue(heroPLOAD ? &*heroPLOAD : nullptr, interestialshowed, ready)) return;
    ads->showInterstitial();
    interestialshowed = true;
}

void SceneLoading::remapReferences(const engine::CloneMap& map) {
    menu_rows::remap(percent, map);
    menu_rows::remap(title, map);
}

}  // namespace game

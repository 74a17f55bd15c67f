// Background switching (see the header).
#include "camera/FitImageToScrean.h"

#include "camera/BackgroundSet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/StartOrder.h"

namespace game {

namespace {
// Keeps one of two sets of three background objects switched on, chosen by backgroundSetFor from
// the screen's width and height. start records the size and switches once; update compares sizes
// and switches again only on a difference. The picture pointers are filled in from outside and may
// be null, in which case setActive skips them.
void setActive(engine::GameObject* picture, bool active) {
    if (picture != nullptr) picture->setActive(active);
}
}  // namespace

int fitImageToScrean::executionOrder() const { return start_order::ScreenFit; }

void fitImageToScrean::remapReferences(const engine::CloneMap& map) {
    // After cloning, the pointers still name the source's pictures; passing each through the map
    // stops the copy from switching those.
    for (engine::GameObject** picture : {&tloA, &tloB, &tloC, &tloHA, &tloHB, &tloHC}) *picture = map.map(*picture);
}

void fitImageToScrean::start() {
    if (engine() == nullptr) return;
    screnaHeight = engine()->screen().height();
    screnaWidth = engine()->screen().width();
    switchBackgrounds();
}

void fitImageToScrean::update() {
    if (engine() == nullptr) return;
    const engine::Screen& screen = engine()->screen();
    if (screen.height() == screnaHeight && screen.width() == screnaWidth) return;
    switchBackgrounds();
    screnaHeight = screen.height();
    screnaWidth = screen.width();
}

void fitImageToScrean::switchBackgrounds() {
    const engine::Screen& screen = engine()->screen();
    const bool portrait = backgroundSetFor(screen.width(), screen.height()) == BackgroundSet::Portrait;
    for (engine::GameObject* picture : {tloA, tloB, tloC}) setActive(picture, portrait);
    // The same test negated, so the two sets can't be on together.
    for (engine::GameObject* picture : {tloHA, tloHB, tloHC}) setActive(picture, !portrait);
}

}  // namespace game

// The hero's component on its template: every copy of "Prefabs/Hero" carries
// a Hero whose pick-up effect is its own child "takeEffect", and its figure
// shows a silhouette wherever the tower or a plant stands in front of it, so
// the player never loses sight of the hero.
#include "assets/PieceTemplates.h"
#include "construction/YXZ.h"
#include "engine/AssetRegistry.h"
#include "engine/MeshComponents.h"
#include "play/Hero.h"

namespace game {

namespace {

// A lighter tint of the figure's own orange: it reads as the hero on the
// green and blue of the plants and on the sand and brick of the tower.
const engine::Vec4 HeroSilhouette(1.0f, 0.78f, 0.5f, 1.0f);

}  // namespace

void addHeroComponents(engine::AssetRegistry& assets) {
    auto hero = assets.getTemplate(prefabPath("Hero"));
    if (!hero) return;
    Hero* component = hero->getComponent<Hero>();
    if (component == nullptr) component = hero->addComponent<Hero>();
    component->takeEffect = hero->findChild("takeEffect");
    if (auto* figure = hero->getComponent<engine::MeshRenderer>()) figure->setSilhouette(HeroSilhouette);
    // The hero walks through every floor of the tower: culling it by the
    // floor it was placed on would hide it once it climbs out of that
    // floor's window.
    YXZ* cell = hero->getComponent<YXZ>();
    if (cell == nullptr) cell = hero->addComponent<YXZ>();
    cell->NeverDesapear = true;
}

}  // namespace game

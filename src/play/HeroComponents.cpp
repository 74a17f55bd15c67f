// The hero's component on its template: every copy of "Prefabs/Hero" carries
// a Hero whose pick-up effect is its own child "takeEffect".
#include "assets/PieceTemplates.h"
#include "construction/YXZ.h"
#include "engine/AssetRegistry.h"
#include "play/Hero.h"

namespace game {

void addHeroComponents(engine::AssetRegistry& assets) {
    auto hero = assets.getTemplate(prefabPath("Hero"));
    if (!hero) return;
    Hero* component = hero->getComponent<Hero>();
    if (component == nullptr) component = hero->addComponent<Hero>();
    component->takeEffect = hero->findChild("takeEffect");
    // The hero walks through every floor of the tower: culling it by the
    // floor it was placed on would hide it once it climbs out of that
    // floor's window.
    YXZ* cell = hero->getComponent<YXZ>();
    if (cell == nullptr) cell = hero->addComponent<YXZ>();
    cell->NeverDesapear = true;
}

}  // namespace game

// The controller's hero operation: replaying the pick-up effect on a visit.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/Hero.h"
#include "play/Main.h"

namespace game {

void Main::playEffect() {
    if (!tower) return;
    engine::GameObject* hero = sceneObject(engine(), tower->heroObject);
    const Hero* component = hero != nullptr ? hero->getComponent<Hero>() : nullptr;
    if (component == nullptr || component->takeEffect == nullptr) return;
    // Switching the effect off and on again restarts it.
    component->takeEffect->setActive(false);
    component->takeEffect->setActive(true);
}

}  // namespace game

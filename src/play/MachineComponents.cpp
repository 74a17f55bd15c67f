// The machines' components on their templates (see the header).
#include "play/MachineComponents.h"

#include "assets/PieceTemplates.h"
#include "construction/PieceNames.h"
#include "engine/AssetRegistry.h"
#include "engine/audio/AudioSource.h"
#include "play/Elevator.h"
#include "play/Magnes.h"
#include "play/Zapadnia.h"

namespace game {
namespace {

// Puts the machines' components on the shared templates, so that copies made afterwards carry
// them. Each template is looked up by its piece name and skipped when it is missing or already has
// its component, which makes a second call harmless.
std::shared_ptr<engine::GameObject> templateNamed(engine::AssetRegistry& assets, std::string_view name) {
    return assets.getTemplate(prefabPath(std::string(name))).asset;
}

}  // namespace

void addMachineComponents(engine::AssetRegistry& assets, engine::AudioClipPtr trapdoorClip) {
    if (auto cabin = templateNamed(assets, pieces::ClickableArea))
        if (cabin->getComponent<Elevator>() == nullptr) cabin->addComponent<Elevator>();

    if (auto magnet = templateNamed(assets, pieces::Magnes))
        if (magnet->getComponent<Magnes>() == nullptr) {
            auto* component = magnet->addComponent<Magnes>();
            // These pointers name the template's own children; Magnes::remapReferences turns them
            // into the copy's when it is cloned. Either may be null, and Magnes checks for that.
            component->effect = magnet->findChild("effect");
            component->magesObject = magnet->findChild("magesObject");
        }

    for (std::string_view name : {pieces::Zapadnia, pieces::BasenZapadnia}) {
        auto trapdoor = templateNamed(assets, name);
        if (!trapdoor || trapdoor->getComponent<Zapadnia>() != nullptr) continue;
        auto* component = trapdoor->addComponent<Zapadnia>();
        component->ZapadniaObject = trapdoor->findChild("ZapadniaObject");
        component->Sound = trapdoor->findChild("Sound");
        // Without a "Sound" child the flap stays wired and only the sound is left out; the loop
        // goes on to the next name.
        if (component->Sound == nullptr) continue;
        auto* source = component->Sound->getComponent<engine::AudioSource>();
        // A source already on the child is reused, so there is no second one to play the clip
        // twice.
        if (source == nullptr) source = component->Sound->addComponent<engine::AudioSource>();
        source->clip = trapdoorClip;
        source->playOnAwake = true;
        // Switched on when the flap starts to move, which plays it.
        component->Sound->setActive(false);
    }
}

}  // namespace game

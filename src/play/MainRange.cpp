// The controller's range and road operations: showRange (the hero's arrival
// and its new reachable range), cleanRange and findRoad. The rules are in
// ReachableRange, PathFinding and the hero's rules; this file only switches
// the scene objects they name, starts the end of the level, works out the
// hero's viewing sides and writes the saves.
#include <iostream>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/EndEfect.h"
#include "play/HeroRules.h"
#include "play/Main.h"
#include "play/MainSaves.h"
#include "play/PathFinding.h"
#include "play/ReachableRange.h"

namespace game {
namespace {

// The level-end panel follows the end's finale after this many seconds.
constexpr double EndPanelDelaySeconds = 5.0;

void setActive(engine::Engine* engine, SceneHandle handle, bool on) {
    if (engine::GameObject* object = sceneObject(engine, handle)) object->setActive(on);
}

// Switching a sound object off and on again plays it from the start.
void restart(engine::Engine* engine, SceneHandle handle) {
    if (engine::GameObject* object = sceneObject(engine, handle)) {
        object->setActive(false);
        object->setActive(true);
    }
}

void report(const SaveReport& saved) {
    for (const std::string& line : saved.errors) std::cerr << "range: " << line << '\n';
}

}  // namespace

void Main::showRange(const Coordinates& cp) {
    if (!tower || !tower->contains(cp)) return;
    engine::Engine* scene = engine();
    const Field& h = tower->at(cp);
    engine::GameObject* gift = sceneObject(scene, h.gift);
    const Arrival arrival = registerArrival(*this, cp, gift != nullptr && gift->activeSelf());

    if (arrival.visited != VisitedPoint::None) {
        playEffect();
        gift->setActive(false);
        setActive(scene, h.flowerObject, true);
        restart(scene, ActivateFlower);
    }
    if (arrival.endReached) {
        setActive(scene, h.flowerObject, true);
        setActive(scene, h.flowerObject2, true);
        restart(scene, ActivateFlower);
        setActive(scene, Intro, true);
        setActive(scene, CaveMusic, false);
        if (engine::GameObject* end = sceneObject(scene, inGameObjectEnd))
            if (EndEfect* looks = end->getComponent<EndEfect>()) {
                if (looks->toxic != nullptr) looks->toxic->setActive(false);
                if (looks->spectacular != nullptr) looks->spectacular->setActive(true);
            }
        // The panel belongs to this level in this scene: the call is bound
        // to the hero's object, which goes with the scene, and it checks the
        // level is still the one whose end was reached, so a restart or a
        // new game within the delay never opens it on the fresh level.
        if (scene != nullptr) {
            const std::weak_ptr<Tower> finished = tower;
            scene->timers().callAfter(
                EndPanelDelaySeconds,
                [this, finished] {
                    const std::shared_ptr<Tower> level = finished.lock();
                    if (level && level == tower) showENDPanel();
                },
                tower->heroObject);
        }
    }
    if (arrival.buttons == MachineButtons::Set) setElevatorUI(cp);
    else closeElevatorUI(cp);

    cleanRange();
    markRange(*tower, activated, cp);
    for (SceneHandle marker : rangeMarkersOf(*tower, activated)) setActive(scene, marker, true);
    callMachinesInRange(*tower, activated, cp);
    // Every arrival, walked, sent straight or carried by a cabin, ends here:
    // the sides the hero can be seen from belong to its new cell, and the
    // hero file written below must hold those, not the last cell's.
    heroVisibleFrom = hero_rules::heroVisibleFrom(*tower, cp);
    // The visit and the hero's new cell are one set: a crash between the two
    // files can never keep the one without the other.
    report(saveMove(*this, saveFolder(), arrival.visited != VisitedPoint::None));
}

void Main::cleanRange() {
    if (!tower) {
        activated = {};
        return;
    }
    for (SceneHandle marker : clearRange(*tower, activated)) setActive(engine(), marker, false);
}

std::stack<Coordinates, std::vector<Coordinates>> Main::findRoad(const Coordinates& from, const Coordinates& to) {
    if (!tower) return {};
    return game::findRoad(*tower, from, to);
}

}  // namespace game

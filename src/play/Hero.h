// The hero's scene component: carries out move orders (a road after a tap,
// straight to a live object when no road exists, straight to a cell for the
// machines), rides the object it stands on (a cabin it boards as the scene
// starts is first brought to the hero's stop), faces where it walks and
// pulses in size. It keeps the tower's heroPosition and its own YXZ current and
// hands every arrival to Main::showRange. Must not decide reachability or
// roads itself: those come from the controller's play operations.
#pragma once

#include "engine/Component.h"
#include "engine/Ids.h"
#include "engine/Math.h"
#include "model/Coordinates.h"
#include "play/HeroRules.h"

namespace engine {
class AssetRegistry;
}

namespace game {

class Main;
class YXZ;

class Hero : public engine::ComponentOf<Hero> {
public:
    using Road = HeroRoad;

    engine::GameObject* takeEffect = nullptr;  // the pick-up effect (template data)
    engine::Vec3 LastLook{0.0f};               // where the hero turns to (x, z used)
    YXZ* selectedItem = nullptr;               // what the hero goes to or stands on
    bool dynamicTARGET = false;                // no road: go straight to selectedItem
    engine::Vec3 elevatorDistance{0.0f, 0.75f, 0.0f};  // lift on a stairs cell
    engine::Vec3 lastPostion{0.0f};            // selectedItem's last position taken over
    bool customPositionChange = false;         // a direct move to a cell is under way
    float speedDistance = 4.0f;                // world units per second
    engine::Vec3 targetSTOP{0.0f};             // the direct move's world position
    Coordinates targetSTOPc;                   // the direct move's cell
    Road roadStack;                            // the road being walked, top = next cell

    // A tapped object or a cabin: walks the road to its cell, or straight to
    // it when there is none. Ignored while a move is under way or the camera
    // travels to the hero, and for a null target.
    void goToTarget(engine::GameObject* target);
    // Straight to a cell (magnet, pool). Ignored on the same terms.
    void goToTarget(const Coordinates& target);
    // Ends a move on selectedItem: stands there and announces the arrival.
    void goToTargetExacly();

    void start() override;
    void update() override;
    int executionOrder() const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    Main* controller() const;
    YXZ* ownCell() const;
    // Moves the hero and keeps its cell component's position with it.
    void moveTo(const engine::Vec3& position);
    // Takes over a new selection's object, so its loss can be noticed.
    void noteSelection();
    // Drops a selection whose object is gone; a move that was heading for
    // it ends where the hero stands, so play never waits on it for ever.
    void checkSelection();
    void arriveAtCell();
    void endMove();

    YXZ* selectedSeen_ = nullptr;                     // selectedItem when last checked
    engine::ObjectId selectedObject_ = engine::kNoObject;  // its object
};

// Puts the Hero component on the hero template, its takeEffect pointing at
// the template's child "takeEffect".
void addHeroComponents(engine::AssetRegistry& assets);

}  // namespace game

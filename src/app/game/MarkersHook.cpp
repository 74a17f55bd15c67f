// Finding a tap point for every selectable cell (see the header).
#include "app/game/MarkersHook.h"

#include "app/game/HookJson.h"
#include "construction/YXZ.h"
#include "engine/Camera.h"
#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "engine/Raycast.h"
#include "engine/TestHooks.h"
#include "engine/ui/UiSystem.h"
#include "play/Main.h"
#include "play/MachineStops.h"
#include "play/TapRules.h"

#include <array>

namespace game {

namespace {

// Where inside a collider box to try, as fractions of its size from its
// centre: the centre first, then towards the faces and corners.
constexpr std::array<std::array<float, 3>, 15> kProbes{{
    {0.0f, 0.0f, 0.0f},
    {0.3f, 0.0f, 0.0f}, {-0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.3f}, {0.0f, 0.0f, -0.3f},
    {0.0f, 0.3f, 0.0f}, {0.0f, -0.3f, 0.0f},
    {0.3f, 0.3f, 0.3f}, {-0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, -0.3f}, {-0.3f, 0.3f, -0.3f},
    {0.3f, -0.3f, 0.3f}, {-0.3f, -0.3f, 0.3f}, {0.3f, -0.3f, -0.3f}, {-0.3f, -0.3f, -0.3f},
}};

// What one query looks through. It holds references and a plain pointer, so it is built afresh for
// each query and not kept. Without an interface layer ui is null and no point counts as covered.
struct Eyes {
    engine::Engine& engine;
    const engine::Camera& camera;
    const engine::UiSystem* ui;

    // The upper edges are excluded: on a screen 1080 wide, x = 0 is inside and x = 1080 is not.
    bool onScreen(engine::Vec2 p) const {
        return p.x >= 0.0f && p.y >= 0.0f && p.x < float(engine.screen().width()) &&
               p.y < float(engine.screen().height()) && (ui == nullptr || !ui->isOverControl(p));
    }
};

// Climbs from the object to its root, so the object counts as within itself; a null object gives
// false.
bool within(const engine::GameObject* object, const engine::GameObject* root) {
    for (; object != nullptr; object = object->parent())
        if (object == root) return true;
    return false;
}

// A screen point on `object` (one of its collider boxes) where the tap's ray
// names `cell`; with `onObject`, the ray must also hit the object itself.
std::optional<engine::Vec2> tapPointOn(const Eyes& eyes, const engine::GameObject& object, const Coordinates& cell,
                                       bool onObject) {
    // Tries each enabled box with each probe in turn and returns the first point that passes, so
    // the order of kProbes makes a box's centre preferred.
    if (!object.activeInHierarchy()) return std::nullopt;
    for (const engine::BoxCollider* box : object.getComponentsInChildren<engine::BoxCollider>()) {
        if (!box->enabled()) continue;
        const engine::Transform& at = box->gameObject()->transform();
        for (const auto& probe : kProbes) {
            // Offsets are fractions of the full size, so a probe must stay below 0.5 to lie
            // inside. With a side of 2, a probe of 0.3 lies 0.6 from the centre, where the face is
            // at 1.
            const engine::Vec3 local = box->center + engine::Vec3(probe[0], probe[1], probe[2]) * box->size;
            const engine::Vec3 screen = eyes.camera.worldToScreen(at.transformPoint(local));
            const engine::Vec2 point(screen.x, screen.y);
            if (!eyes.onScreen(point)) continue;
            // Projecting the point is not enough, as another piece may stand in front. The ray is
            // cast back through the pixel and what it hits first must name the wanted cell.
            const std::optional<engine::RaycastHit> hit = engine::raycastFromMainCamera(eyes.engine.world(), point);
            Coordinates named;
            if (!hit || !cellOfHit(*hit, named) || named != cell) continue;
            // Another object in the same cell names that cell too, so a match of cells does not
            // prove that the tap lands on this object.
            if (onObject && !within(hit->object, &object)) continue;
            return point;
        }
    }
    return std::nullopt;
}

// The cabin of the machine at this stop, when it stands here.
engine::GameObject* cabinAt(engine::Engine& engine, const Tower& tower, const Coordinates& cell) {
    // Goes from the cell's panel to its default stop and on to the cabin that stop refers to; a
    // missing link gives null. The cabin's own cell is compared last, because the cabin may be
    // standing at another stop.
    const ElevatorControlRef& panel = tower.at(cell).ElevatorPanel;
    const ElevatorStop* home = panel ? defaultStopOf(*panel) : nullptr;
    engine::GameObject* cabin = home ? sceneObject(&engine, home->ElevatorGameObject) : nullptr;
    const YXZ* place = cabin ? cabin->getComponent<YXZ>() : nullptr;
    if (place == nullptr || Coordinates(place->y, place->x, place->z) != cell) return nullptr;
    return cabin;
}

// Only the red material's name gives "red"; a missing marker, renderer or material reads as
// "green", so the caller also asks for a cabin.
std::string markerColour(const engine::GameObject* marker) {
    const engine::MeshRenderer* drawer = marker ? marker->getComponent<engine::MeshRenderer>() : nullptr;
    const auto material = drawer ? drawer->material() : nullptr;
    return material && material->name() == "Materials/Red" ? "red" : "green";
}

// Gives nothing for a cell outside the tower, outside the current range or under the hero. These
// tests come before the ray casts, which are the costly part.
std::optional<MarkerFact> markerFor(const Eyes& eyes, const Main& main, const Coordinates& cell) {
    const Tower& tower = *main.tower;
    if (!tower.contains(cell)) return std::nullopt;
    const Field& f = tower.at(cell);
    if (!f.isRangeSet || (tower.heroPosition && *tower.heroPosition == cell)) return std::nullopt;
    engine::GameObject* marker = sceneObject(&eyes.engine, f.range);
    MarkerFact fact;
    fact.cell = cell;
    fact.kind = "plain";
    if (markerSetupFor(tower, cell).followsCabin) {
        // Green shows the cabin standing here; the tap must then board it.
        engine::GameObject* cabin = cabinAt(eyes.engine, tower, cell);
        fact.kind = cabin != nullptr && markerColour(marker) == "green" ? "green" : "red";
        // There is no falling back to the marker here: if no point reaches the cabin, the cell is
        // left out, since a tap elsewhere would not board it. A red stop goes on to the loop below
        // like a plain cell.
        if (fact.kind == "green") {
            const std::optional<engine::Vec2> point = tapPointOn(eyes, *cabin, cell, true);
            if (!point) return std::nullopt;
            fact.screen = *point;
            fact.onCabin = true;
            return fact;
        }
    }
    // The marker is tried first and then the gift, which may be all that a ray can reach in this
    // cell. Either will do, because the hit only has to name the cell.
    for (SceneHandle handle : {f.range, f.gift}) {
        const engine::GameObject* object = sceneObject(&eyes.engine, handle);
        if (object == nullptr) continue;
        if (const std::optional<engine::Vec2> point = tapPointOn(eyes, *object, cell, false)) {
            fact.screen = *point;
            return fact;
        }
    }
    return std::nullopt;
}

// Must be true before the controller, its tower or the main camera is dereferenced; both queries
// below ask it first.
bool canLook(engine::Engine& engine) {
    return Main::immortal != nullptr && Main::immortal->tower && engine.world().mainCamera() != nullptr;
}

}  // namespace

// On false the caller's cell is left as it was.
bool cellOfHit(const engine::RaycastHit& hit, Coordinates& cell) {
    const YXZ* place = hit.object != nullptr ? hit.object->getComponentInParent<YXZ>() : nullptr;
    if (place == nullptr) return false;
    cell = Coordinates(place->y, place->x, place->z);
    return true;
}

std::vector<MarkerFact> selectableMarkers(engine::Engine& engine) {
    std::vector<MarkerFact> out;
    if (!canLook(engine)) return out;
    const Eyes eyes{engine, *engine.world().mainCamera(), engine::UiSystem::of(&engine)};
    const Main& main = *Main::immortal;
    for (const Coordinates& cell : main.activated)
        if (std::optional<MarkerFact> fact = markerFor(eyes, main, cell)) out.push_back(*fact);
    return out;
}

// Does not consult the controller's activated list; the cell's own isRangeSet flag decides.
std::optional<MarkerFact> selectableMarker(engine::Engine& engine, const Coordinates& cell) {
    if (!canLook(engine)) return std::nullopt;
    const Eyes eyes{engine, *engine.world().mainCamera(), engine::UiSystem::of(&engine)};
    return markerFor(eyes, *Main::immortal, cell);
}

std::string markersJson(const std::vector<MarkerFact>& markers, const hook_json::PageFrame& page) {
    using namespace hook_json;
    std::string text = "[";
    for (const MarkerFact& m : markers) {
        // Turns the lower-left origin into the page's top-left one: on a screen 1920 high with 2
        // pixels per page unit, (540, 1440) becomes (270, 240).
        const engine::Vec2 at = page.point(m.screen);
        // The text is longer than the opening bracket only once an entry is written, so the first
        // gets no comma and an empty list gives "[]".
        if (text.size() > 1) text += ",";
        text += "{\"cell\":" + cell(m.cell) + ",\"x\":" + number(at.x) + ",\"y\":" + number(at.y) +
                ",\"kind\":" + quoted(m.kind) + "}";
    }
    return text + "]";
}

// The callback keeps a plain pointer, so the engine must outlive it. Markers, screen height and
// page scale are read anew at each call, so an answer fits the screen as it is then.
void addMarkersHook(engine::Engine& engine) {
    engine::Engine* e = &engine;
    engine::TestHooks::of(engine).add("markers", [e] {
        const engine::TestHooks& hooks = engine::TestHooks::of(*e);
        return markersJson(selectableMarkers(*e), hook_json::PageFrame::of(hooks, float(e->screen().height())));
    });
}

}  // namespace game

// The horizontal platform's component and its template (see the header).
#include "play/HorizontalPlatform.h"

#include "construction/BareCopies.h"
#include "construction/YXZ.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "play/Main.h"

namespace game {
namespace {

// Lays a row of panels between a machine's two cells once, then scales and shows them frame by
// frame. start reads the cells from the object's YXZ and has layBridge create the panels; update
// hands their scales, the hero's place and the start marker's state to bridgeFrame and applies
// what comes back to panels, sounds and the platform itself. The members set in start are shared
// by the later calls, so update does nothing until laid_ is true.
constexpr const char* ArrowTemplate = "Prefabs/ArrowTEMP";

engine::Vec3 scaleOf(const GameVector& s) { return engine::Vec3(s.x, s.y, s.z); }
GameVector scaleOf(const engine::Vec3& s) { return GameVector{s.x, s.y, s.z}; }

}  // namespace

void HorizontalPlatform::start() {
    Main* main = Main::immortal;
    const YXZ* own = gameObject()->getComponent<YXZ>();
    // Leaving early keeps laid_ false, which also protects tower_: the helpers update calls use it
    // without a null test.
    if (main == nullptr || !main->tower || engine() == nullptr || own == nullptr || !own->horizontalControl) return;
    const ElevatorControl& machine = *own->horizontalControl;
    if (!machine.DefaultPositionCoordinates || !machine.ElevatorControlCoordinates) return;
    tower_ = main->tower;
    ends.start = *machine.DefaultPositionCoordinates;
    ends.stop = *machine.ElevatorControlCoordinates;
    resourceToDraw = engine()->assets().getTemplate(PanelTemplate).asset;
    // Without a home stop hasTrack_ stays false, and heroIsOnTrack then answers no without reading
    // defaultPanelc.
    if (tower_->contains(ends.start))
        if (const ElevatorControlRef& panel = tower_->at(ends.start).HorizontalPanel)
            if (const std::optional<Coordinates> home = defaultStopCell(*panel)) {
                defaultPanelc = *home;
                hasTrack_ = true;
            }
    layBridge();
    laid_ = true;
}

void HorizontalPlatform::layBridge() {
    const BridgeRun run = bridgeRun(*tower_, ends.start, ends.stop);
    // Set before the template test because update passes it to bridgeFrame even when no panel was
    // created.
    alongZ_ = run.alongZ;
    if (!resourceToDraw) return;
    for (const Coordinates& c : run.cells) {
        const GameVector v = tower_->toGameVector(c);
        const engine::Vec3 at = toVec3(v);
        // Placed straight under this object, unturned in the world, so the
        // panel's own scale is the one the steps move.
        engine::GameObject* panel = world()->instantiate(*resourceToDraw, gameObject(), at);
        panel->transform().setLocalScale(scaleOf(laidScale(run.alongZ)));
        cellComponentOf(*panel).setCell(c.Y, c.X, c.Z, at);
        Field& cell = tower_->at(c);
        if (cell.draw)
            if (engine::GameObject* marker = sceneObject(engine(), cell.range)) {
                marker->setParent(gameObject(), true);
                cellComponentOf(*marker).setCell(c.Y, c.X, c.Z, at);
            }
        // update touches the active flag only on a frame where Visible changes, so hidden panels
        // have to match Visible at the start.
        panel->setActive(false);
        listofpanels.push_back(panel);
    }
}

bool HorizontalPlatform::heroIsOnTrack() const {
    if (!hasTrack_) return false;
    // The tower's recorded position wins; the cell on the hero's scene object is read only when
    // there is none.
    if (tower_->heroPosition) return heroOnTrack(*tower_, *tower_->heroPosition, defaultPanelc);
    const engine::GameObject* hero = sceneObject(engine(), tower_->heroObject);
    const YXZ* cell = hero != nullptr ? hero->getComponent<YXZ>() : nullptr;
    return cell != nullptr && heroOnTrack(*tower_, Coordinates(cell->y, cell->x, cell->z), defaultPanelc);
}

bool HorizontalPlatform::startMarkerActive() const {
    if (!tower_->contains(ends.start)) return false;
    const engine::GameObject* marker = sceneObject(engine(), tower_->at(ends.start).range);
    return marker != nullptr && marker->activeInHierarchy();
}

void HorizontalPlatform::restartSound(SceneHandle sound) const {
    if (engine::GameObject* object = sceneObject(engine(), sound)) {
        // Switching off first gives an already active object a fresh activation, which
        // setActive(true) alone would not.
        object->setActive(false);
        object->setActive(true);
    }
}

void HorizontalPlatform::switchSound(SceneHandle sound, bool on) const {
    if (engine::GameObject* object = sceneObject(engine(), sound); object != nullptr && object->activeSelf() != on)
        object->setActive(on);
}

void HorizontalPlatform::update() {
    Main* main = Main::immortal;
    if (!laid_ || main == nullptr || engine() == nullptr) return;

    // Kept between frames: a frame of a platform allocates nothing.
    std::vector<GameVector>& scales = scales_;
    std::vector<GameVector>& before = scalesBefore_;
    scales.clear();
    for (const engine::GameObject* panel : listofpanels) scales.push_back(scaleOf(panel->transform().localScale()));
    // Copied before bridgeFrame edits scales in place; entry i of both lists belongs to
    // listofpanels[i].
    before = scales;
    const bool wasVisible = Visible;

    const BridgeFrame frame = bridgeFrame(*this, scales, alongZ_, heroIsOnTrack(), startMarkerActive(),
                                          engine()->time().deltaTime());

    // Exact comparison is enough, since an untouched scale is still the same copied value.
    for (std::size_t i = 0; i < listofpanels.size(); ++i)
        if (scales[i].x != before[i].x || scales[i].y != before[i].y || scales[i].z != before[i].z)
            listofpanels[i]->transform().setLocalScale(scaleOf(scales[i]));
    if (Visible != wasVisible)
        for (engine::GameObject* panel : listofpanels) panel->setActive(Visible);

    // The stop is applied after the restart, so a frame that asks for both leaves the sound off.
    if (frame.restartGrowSound) restartSound(main->LaserSound);
    if (frame.stopGrowSound) switchSound(main->LaserSound, false);
    if (frame.startBackSound) switchSound(main->LaserSoundBack, true);
    if (frame.stopBackSound) switchSound(main->LaserSoundBack, false);
    if (frame.switchOff) gameObject()->setActive(false);
}

void addPlatformComponents(engine::AssetRegistry& assets) {
    auto arrow = assets.getTemplate(ArrowTemplate);
    // A repeated call finds the component already on the template and adds no second one.
    if (arrow && arrow->getComponent<HorizontalPlatform>() == nullptr) arrow->addComponent<HorizontalPlatform>();
}

}  // namespace game

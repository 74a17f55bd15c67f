// The automatic player's judgement (see the header).
#include "app/game/autoplay/AutoplayBrain.h"

#include "app/game/ControlsHook.h"
#include "app/game/HookJson.h"
#include "app/game/MarkersHook.h"
#include "play/SceneNumbers.h"
#include "app/game/StateHook.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Raycast.h"
#include "engine/ui/UiSystem.h"
#include "play/Main.h"
#include "play/MainSaves.h"
#include "persistence/TowerFileCodec.h"

#include <cmath>

namespace game::autoplay {

namespace {

// Game seconds: a tap must show its effect within kTapEffect (the hero
// starts walking), a press within kPressEffect (the cabin starts, the range
// goes down); a walk has ended when the hero stops, a ride once the hero's
// cell has stayed put for kSettle with the range back; a cabin called to a
// stop may take kCabinWait to come.
constexpr double kTapEffect = 1.0;
constexpr double kPressEffect = 1.5;
constexpr double kSettle = 0.3;
constexpr double kCabinWait = 60.0;
constexpr double kShowWait = 1.0;
constexpr double kMoveLimit = 120.0;
constexpr double kStandLimit = 60.0;
constexpr double kEndPanelWait = 15.0;
constexpr int kFruitlessLimit = 3;
constexpr int kTurnLimit = 8;  // an eighth of a turn each: once round the tower
constexpr int kDragSteps = 12;

// The play scene shows a level with the hero in it.
bool levelShown(const PlayStateFacts& f) { return f.scene == kPlaySceneNumber && f.level >= 1 && f.heroCellKnown; }

// ... and its first floors are merged: the level start is over.
bool levelStands(const PlayStateFacts& f) { return levelShown(f) && f.mergedGroups > 0 && f.waitingGroups == 0; }

// The points not visited yet (their gifts are still on show).
std::vector<Coordinates> pointsLeft(const Tower& tower) {
    std::vector<Coordinates> left;
    for (const std::vector<TopPoint>* points : {&tower.topTargetPoints, &tower.topSpecialPoints})
        for (const TopPoint& p : *points)
            if (!p.iWasHere && p.coordonates) left.push_back(*p.coordonates);
    return left;
}

std::string cellText(const Coordinates& c) { return hook_json::cell(c); }

}  // namespace

AutoplayBrain::AutoplayBrain(engine::Engine& engine) : engine_(engine), startedAt_(engine.time().time()) {}

Gesture AutoplayBrain::finish(bool finished, const std::string& stuck) {
    over_ = true;
    report_.ended = true;
    report_.finished = finished;
    report_.stuck = stuck;
    return Gesture{Gesture::Kind::Done};
}

namespace {

// The level as its tower file holds it, read as a stream (never whole) and
// left where it is if it cannot be used; null when it does not match the
// level in play.
std::unique_ptr<Tower> towerAsSaved(const Main& main) {
    SaveFolder folder = main.saveFolder();
    folder.onDamage = OnDamage::LeaveInPlace;
    Loaded<std::unique_ptr<Tower>> read = readTowerFile(folder);
    if (!read.loaded() || !read.record || read.record->Y != main.tower->Y || read.record->X != main.tower->X ||
        read.record->Z != main.tower->Z)
        return nullptr;
    return std::move(read.record);
}

// The level in play through the tower file's encoding in memory.
std::unique_ptr<Tower> towerEncodedNow(const Main& main) {
    const nrbf::WriteResult bytes = encodeTowerFile(*main.tower);
    if (!bytes.ok) return nullptr;
    RecordRead<std::unique_ptr<Tower>> copy = decodeTowerFile(bytes.bytes);
    return copy.ok ? std::move(copy.record) : nullptr;
}

}  // namespace

// The planner's own tower: a copy of the level, so planning never touches
// the tower in play. While every save has succeeded the tower file is the
// level as it started (a move writes only the hero and points files), and
// reading it as a stream costs no more than the copy; after a failed save
// the file may be stale, and the copy is made through the encoding in
// memory instead.
bool AutoplayBrain::ensureModel() {
    const Main* main = Main::immortal;
    if (main == nullptr || !main->tower) return false;
    if (graph_ && graph_->tower().Y == main->tower->Y) return true;
    std::unique_ptr<Tower> copy;
    if (main->saveStatus.failure == SaveFailure::None && !main->saveStatus.setIncomplete) copy = towerAsSaved(*main);
    if (!copy) copy = towerEncodedNow(*main);
    if (!copy) return false;
    graph_ = std::make_unique<PlayGraph>(std::shared_ptr<Tower>(std::move(copy)));
    planner_ = std::make_unique<RoutePlanner>(*graph_);
    return true;
}

void AutoplayBrain::observe(const PlayStateFacts& f, double now) {
    report_.level = f.level;
    report_.targetsVisited = f.targetsVisited;
    report_.targetsALL = f.targetsALL;
    report_.specialsVisited = f.specialsVisited;
    report_.specialsALL = f.specialsALL;
    report_.gameSeconds = now - startedAt_;
    if (!f.heroCellKnown) return;
    if (!seenCell_ || f.heroCell != cell_) {
        cell_ = f.heroCell;
        cellSince_ = now;
        seenCell_ = true;
    }
}

Gesture AutoplayBrain::next() {
    if (over_) return Gesture{Gesture::Kind::Done};
    const double now = engine_.time().time();
    const PlayStateFacts f = playStateFacts(engine_, !stood_);
    observe(f, now);
    stood_ = stood_ || levelStands(f);
    if (!stood_ || !levelShown(f)) {
        if (notStandingSince_ < 0.0) notStandingSince_ = now;
        if (now - notStandingSince_ > kStandLimit) return finish(false, "the level start: no level stood");
        return Gesture{};
    }
    notStandingSince_ = -1.0;
    if (!ensureModel()) return finish(false, "the level's save: it could not be read");
    const Tower& live = *Main::immortal->tower;
    if (f.heroCell == live.End && !f.moving) {
        if (endSince_ < 0.0) endSince_ = now;
        if (f.endPanel) return finish(true, "");
        if (now - endSince_ > kEndPanelWait) return finish(false, "the end " + cellText(live.End) + ": no level-end panel");
        return Gesture{};
    }
    if (f.localizing || f.moving) {
        pending_.effect = pending_.effect || f.moving;
        return Gesture{};
    }
    if (pending_.active && checkPending(f, now) == Check::Wait) return Gesture{};
    return play(f, now);
}

AutoplayBrain::Check AutoplayBrain::checkPending(const PlayStateFacts& f, double now) {
    Pending& p = pending_;
    const bool press = isButton(p.move.kind);
    p.effect = p.effect || f.heroCell != p.from || (press && f.range == 0);
    if (!p.effect) {
        if (now - p.at < (press ? kPressEffect : kTapEffect)) return Check::Wait;
        p.active = false;
        if (++fruitless_ >= kFruitlessLimit) refuse(p.move, press ? "pressing it did nothing" : "tapping it did nothing");
        return Check::Go;
    }
    const bool settled = f.range > 0 && (!press || now - cellSince_ >= kSettle);
    if (!settled) {
        if (now - p.at <= kMoveLimit) return Check::Wait;
        p.active = false;
        refuse(p.move, "the hero never came to rest");
        return Check::Go;
    }
    p.active = false;
    if (f.heroCell == p.from && ++fruitless_ >= kFruitlessLimit) refuse(p.move, "the hero came back where it was");
    return Check::Go;
}

Gesture AutoplayBrain::play(const PlayStateFacts& f, double now) {
    const Tower& live = *Main::immortal->tower;
    const std::optional<PlanStep> step = planner_->next(f.heroCell, pointsLeft(live), live.End);
    if (!step) {
        const std::string where = "cell " + cellText(f.heroCell);
        return finish(false, lastRefusal_.empty() ? where + ": no move leads on" : lastRefusal_);
    }
    if (!tryingSet_ || !(step->move == trying_) || tryingFrom_ != f.heroCell) {
        trying_ = step->move;
        tryingFrom_ = f.heroCell;
        tryingSet_ = true;
        fruitless_ = 0;
        turnsTried_ = 0;
        raisedLast_ = false;
        waitingSince_ = -1.0;
    }
    return isButton(step->move.kind) ? pressButton(step->move, now) : tapCell(step->move, now);
}

Gesture AutoplayBrain::tapCell(const Move& move, double now) {
    const Tower& live = *Main::immortal->tower;
    if (!live.contains(move.cell) || !live.at(move.cell).isRangeSet) {
        // The range may be a frame late; after that the game disagrees.
        if (now - cellSince_ < kShowWait) return Gesture{};
        refuse(move, "the game marks no such cell");
        return Gesture{};
    }
    const std::optional<MarkerFact> marker = selectableMarker(engine_, move.cell);
    if (!marker) return lookFor(move);
    if (move.kind == MoveKind::Board && marker->kind != "green") {
        if (waitingSince_ < 0.0) waitingSince_ = now;
        if (now - waitingSince_ > kCabinWait) refuse(move, "its cabin never came");
        return Gesture{};
    }
    return tap(marker->screen, false, move, now);
}

Gesture AutoplayBrain::pressButton(const Move& move, double now) {
    for (const ControlFact& control : visibleControls(engine_))
        if (control.name == moveName(move.kind)) return tap(control.tapPoint, true, move, now);
    if (waitingSince_ < 0.0) waitingSince_ = now;
    if (now - waitingSince_ > kShowWait) refuse(move, "its button is not shown");
    return Gesture{};
}

Gesture AutoplayBrain::tap(engine::Vec2 at, bool press, const Move& move, double now) {
    pending_ = Pending{true, move, cell_, now, false};
    ++(press ? report_.presses : report_.taps);
    if (!press) lastTouchEnd_ = at;
    return Gesture{Gesture::Kind::Tap, at, at, 0};
}

// The cell it wants shows no point a tap selects: when it lies above or
// below the screen, a vertical drag brings it to the middle (the camera
// glides back to the hero after the finger lifts, time enough for a tap);
// otherwise, or when that did not do, an eighth of a turn by a sideways
// drag (a quarter of the screen's width at the fitted view) shows it from
// another side, always the same way round.
Gesture AutoplayBrain::lookFor(const Move& move) {
    const engine::Camera* camera = engine_.world().mainCamera();
    const float h = float(engine_.screen().height());
    if (camera != nullptr && !raisedLast_) {
        const GameVector at = graph_->tower().toGameVector(move.cell);
        const float sy = camera->worldToScreen(engine::Vec3(at.x, at.y + 0.5f, at.z)).y;
        if (sy < 0.08f * h || sy > 0.92f * h) {
            raisedLast_ = true;
            const float dy = std::fmax(-0.85f * h, std::fmin(0.85f * h, 0.5f * h - sy));
            ++report_.turns;
            return drag(engine::Vec2(0.0f, dy));
        }
    }
    raisedLast_ = false;
    if (turnsTried_ < kTurnLimit) {
        ++turnsTried_;
        ++report_.turns;
        return drag(engine::Vec2(0.25f * float(engine_.screen().width()), 0.0f));
    }
    refuse(move, "no point on screen selects it");
    return Gesture{};
}

// A one-finger drag whose every frame the tap selection reads as no tap: it
// starts on something a ray hits (so the press's start is taken from it)
// and away from where the last touch ended, and keeps clear of controls.
// Without such a start, a start and path where rays hit nothing.
bool AutoplayBrain::safeDragStart(engine::Vec2 start, engine::Vec2 delta) const {
    const float w = float(engine_.screen().width());
    const float h = float(engine_.screen().height());
    const engine::Vec2 end = start + delta;
    if (end.x < 0.02f * w || end.x > 0.98f * w || end.y < 0.02f * h || end.y > 0.98f * h) return false;
    if (std::fabs(start.x - lastTouchEnd_.x) < 10.0f && std::fabs(start.y - lastTouchEnd_.y) < 10.0f) return false;
    const engine::UiSystem* ui = engine::UiSystem::of(&engine_);
    for (int i = 0; ui != nullptr && i <= 8; ++i)
        if (ui->isOverControl(start + delta * (float(i) / 8.0f))) return false;
    return true;
}

Gesture AutoplayBrain::drag(engine::Vec2 delta) {
    const float w = float(engine_.screen().width());
    const float h = float(engine_.screen().height());
    Gesture g{Gesture::Kind::Drag, engine::Vec2(0.5f * w, 0.5f * h), engine::Vec2(0.5f * w, 0.5f * h) + delta,
              kDragSteps};
    bool found = false;
    for (float fy = 0.05f; fy < 0.96f && !found; fy += 0.03f)
        for (float fx = 0.1f; fx < 0.91f && !found; fx += 0.05f) {
            const engine::Vec2 start(fx * w, fy * h);
            if (!safeDragStart(start, delta) || !engine::raycastFromMainCamera(engine_.world(), start)) continue;
            g.from = start;
            found = true;
        }
    for (float fy = 0.5f; fy < 0.96f && !found; fy += 0.03f)
        for (float sign : {1.0f, -1.0f}) {
            const engine::Vec2 start(delta.x < 0.0f ? 0.9f * w : 0.1f * w, (0.5f + sign * (fy - 0.5f)) * h);
            bool clear = safeDragStart(start, delta);
            for (int i = 0; clear && i <= kDragSteps; ++i)
                clear = !engine::raycastFromMainCamera(engine_.world(), start + delta * (float(i) / kDragSteps));
            if (!clear) continue;
            g.from = start;
            found = true;
            break;
        }
    g.to = g.from + delta;
    if (engine::raycastFromMainCamera(engine_.world(), g.to)) lastTouchEnd_ = g.to;
    return g;
}

void AutoplayBrain::refuse(const Move& move, const std::string& why) {
    planner_->refuse(tryingFrom_, move);
    lastRefusal_ = describe(move) + ": " + why;
    tryingSet_ = false;
}

std::string AutoplayBrain::describe(const Move& move) const {
    if (isButton(move.kind))
        return std::string("the machine at ") + cellText(move.cell) + " (" + moveName(move.kind) + " towards " +
               cellText(move.result) + ")";
    return "cell " + cellText(move.cell) + " (" + moveName(move.kind) + " from " + cellText(tryingFrom_) + ")";
}

}  // namespace game::autoplay

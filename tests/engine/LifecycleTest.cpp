// Component lifecycle in a world: activation with enable callbacks, start
// before the first update, stable update order, removal at the end of the
// frame with id lookups, and deep template copies.
#include "engine/Engine.h"
#include "engine/MeshComponents.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes every callback it receives into a shared log.
class Recorder : public engine::ComponentOf<Recorder> {
public:
    Recorder(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void start() override { log_->push_back(tag_ + ".start"); }
    void onEnable() override { log_->push_back(tag_ + ".enable"); }
    void onDisable() override { log_->push_back(tag_ + ".disable"); }
    void update() override { log_->push_back(tag_ + ".update"); }
    std::string tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

private:
    Log* log_;
    std::string tag_;
};

// Holds a link to another object of its own template, which a copy must follow.
class Link : public engine::ComponentOf<Link> {
public:
    engine::GameObject* target = nullptr;
    void remapReferences(const engine::CloneMap& map) override {
        if (engine::GameObject* copy = map.map(target)) target = copy;
    }
};

TEST(Lifecycle, ActivationSendsEnableAndDisableThroughTheHierarchy) {
    Log log;
    engine::World world;
    auto* parent = world.createObject("parent");
    auto* child = world.createObject("child", parent);
    child->addComponent<Recorder>(&log, "c");
    EXPECT_EQ(log, (Log{"c.enable"}));

    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->setActive(false);  // already off in the hierarchy: no second callback
    parent->setActive(true);  // child still off by itself
    child->setActive(true);
    EXPECT_EQ(log, (Log{"c.enable", "c.disable", "c.enable"}));

    // Moving under an inactive parent disables too.
    auto* hidden = world.createObject("hidden");
    hidden->setActive(false);
    child->setParent(hidden);
    EXPECT_EQ(log.back(), "c.disable");
}

TEST(Lifecycle, StartRunsOnceBeforeFirstUpdateInAddOrder) {
    Log log;
    engine::Engine engine;
    engine.init();
    auto* a = engine.world().createObject("a");
    auto* b = engine.world().createObject("b");
    b->addComponent<Recorder>(&log, "b");
    a->addComponent<Recorder>(&log, "a");
    log.clear();

    engine.frame(0.016);
    engine.frame(0.016);
    EXPECT_EQ(log, (Log{"b.start", "a.start", "b.update", "a.update", "b.update", "a.update"}));

    // An inactive object neither starts nor updates; it starts when activated.
    log.clear();
    auto* c = engine.world().createObject("c");
    c->setActive(false);
    c->addComponent<Recorder>(&log, "c");
    engine.frame(0.016);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.start"), 0);
    c->setActive(true);
    EXPECT_EQ(log.back(), "c.enable");
    log.clear();
    engine.frame(0.016);
    EXPECT_EQ(log, (Log{"c.start", "b.update", "a.update", "c.update"}));
}

// A recorder that asks to run at a given point of the frame.
class OrderedRecorder : public engine::ComponentOf<OrderedRecorder, Recorder> {
public:
    OrderedRecorder(Log* log, std::string tag, int order) : ComponentOf(log, std::move(tag)), order_(order) {}
    int executionOrder() const override { return order_; }

private:
    int order_;
};

TEST(Lifecycle, ExecutionOrderRulesStartAndUpdateAcrossObjects) {
    Log log;
    engine::Engine engine;
    engine.init();
    auto* first = engine.world().createObject("first");
    auto* second = engine.world().createObject("second");
    first->addComponent<OrderedRecorder>(&log, "late", 10);
    first->addComponent<Recorder>(&log, "plain");
    second->addComponent<OrderedRecorder>(&log, "early", -10);
    log.clear();
    engine.frame(0.016);
    EXPECT_EQ(log, (Log{"early.start", "plain.start", "late.start", "early.update", "plain.update", "late.update"}));

    // A component started later still updates at its own place.
    second->addComponent<OrderedRecorder>(&log, "earlier", -20);
    log.clear();
    engine.frame(0.016);
    EXPECT_EQ(log, (Log{"earlier.start", "earlier.update", "early.update", "plain.update", "late.update"}));
}

TEST(Lifecycle, ComponentsWaitingOnInactiveObjectsStartInOrderWithLaterOnes) {
    Log log;
    engine::Engine engine;
    engine.init();
    auto* sleeper = engine.world().createObject("sleeper");
    sleeper->setActive(false);
    sleeper->addComponent<OrderedRecorder>(&log, "late", 5);
    sleeper->addComponent<OrderedRecorder>(&log, "early", -5);
    engine.frame(0.016);  // both wait, in order
    sleeper->addComponent<OrderedRecorder>(&log, "middle", 0);
    engine.frame(0.016);  // the newcomer waits with them
    sleeper->setActive(true);
    log.clear();
    engine.frame(0.016);
    EXPECT_EQ(log, (Log{"early.start", "middle.start", "late.start", "early.update", "middle.update", "late.update"}));
}

// Components that cannot start are tested once and then set aside: no
// frame looks at them again until their onEnable, and they start as if
// they had waited in the start list.
class ParkedStart : public ::testing::Test {
protected:
    ParkedStart() { engine.init(); }
    void frame() { engine.frame(0.016); }
    const engine::FrameWork& work() { return engine.world().lastFrameWork(); }

    Log log;
    engine::Engine engine;
};

TEST_F(ParkedStart, WaitingComponentsAreTestedOnceAndWokenByAnAncestorOrTheirSwitch) {
    auto* top = engine.world().createObject("top");
    auto* middle = engine.world().createObject("middle", top);
    auto* deep = engine.world().createObject("deep", middle);
    deep->addComponent<Recorder>(&log, "deep");
    auto* off = engine.world().createObject("off")->addComponent<Recorder>(&log, "off");
    off->setEnabled(false);
    top->setActive(false);
    log.clear();

    frame();
    EXPECT_EQ(work().startChecks, 2u);
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(work().startChecks, 0u);
    }
    EXPECT_TRUE(log.empty());

    // The grandparent's activation and the component's own switch both wake
    // their component: it starts in the next frame, before its first update.
    top->setActive(true);
    off->setEnabled(true);
    EXPECT_EQ(log, (Log{"deep.enable", "off.enable"}));
    log.clear();
    frame();
    EXPECT_EQ(work().startChecks, 2u);
    EXPECT_EQ(work().updateCalls, 2u);
    EXPECT_EQ(log, (Log{"deep.start", "off.start", "deep.update", "off.update"}));
    frame();
    EXPECT_EQ(work().startChecks, 0u);
}

TEST_F(ParkedStart, AComponentSwitchedOffAgainBeforeItsStartWaitsAgain) {
    auto* sleeper = engine.world().createObject("sleeper");
    sleeper->setActive(false);
    sleeper->addComponent<Recorder>(&log, "s");
    frame();
    sleeper->setActive(true);
    sleeper->setActive(false);
    log.clear();
    frame();
    EXPECT_EQ(work().startChecks, 1u);  // woken, tested, set aside again
    frame();
    EXPECT_EQ(work().startChecks, 0u);
    EXPECT_TRUE(log.empty());
    sleeper->setActive(true);
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"s.start", "s.update"}));
}

TEST_F(ParkedStart, AComponentRemovedOrDestroyedWhileWaitingNeverStarts) {
    auto* holder = engine.world().createObject("holder");
    holder->setActive(false);
    auto* removed = holder->addComponent<Recorder>(&log, "removed");
    auto* gone = engine.world().createObject("gone", holder);
    gone->addComponent<Recorder>(&log, "gone");
    frame();
    EXPECT_TRUE(holder->removeComponent(removed));
    gone->destroy();
    frame();  // deleted at the end of this frame
    holder->setActive(true);
    holder->addComponent<Recorder>(&log, "kept");
    log.clear();
    frame();
    frame();
    EXPECT_EQ(log, (Log{"kept.start", "kept.update", "kept.update"}));
}

TEST_F(ParkedStart, WokenComponentsStartInOrderWithNewerOnes) {
    auto* sleeper = engine.world().createObject("sleeper");
    sleeper->setActive(false);
    sleeper->addComponent<OrderedRecorder>(&log, "old-late", 5);
    sleeper->addComponent<OrderedRecorder>(&log, "old", 0);
    frame();
    frame();
    engine.world().createObject("awake")->addComponent<OrderedRecorder>(&log, "new", 0);
    engine.world().createObject("awake-early")->addComponent<OrderedRecorder>(&log, "new-early", -5);
    sleeper->setActive(true);
    log.clear();
    frame();
    // By execution order, and at one order by when they were added.
    EXPECT_EQ(log, (Log{"new-early.start", "old.start", "new.start", "old-late.start", "new-early.update",
                        "old.update", "new.update", "old-late.update"}));
}

// Activates an object from its start().
class Waker : public engine::ComponentOf<Waker, Recorder> {
public:
    Waker(Log* log, std::string tag, int order) : ComponentOf(log, std::move(tag)), order_(order) {}
    int executionOrder() const override { return order_; }
    void start() override {
        Recorder::start();
        if (target != nullptr) target->setActive(true);
    }
    engine::GameObject* target = nullptr;

private:
    int order_;
};

TEST_F(ParkedStart, OneWokenByAStartOfTheSamePassStartsInItWhenItComesLater) {
    const struct {
        int sleeperOrder;
        Log expected;
    } cases[] = {
        {5, Log{"waker.start", "sleeper.enable", "sleeper.start", "waker.update", "sleeper.update"}},
        {-5, Log{"waker.start", "sleeper.enable", "waker.update", "sleeper.start", "sleeper.update", "waker.update"}},
    };
    for (const auto& c : cases) {
        Log seen;  // outlives the engine, whose end sends onDisable
        engine::Engine fresh;
        fresh.init();
        auto* sleeper = fresh.world().createObject("sleeper");
        sleeper->setActive(false);
        sleeper->addComponent<OrderedRecorder>(&seen, "sleeper", c.sleeperOrder);
        fresh.frame(0.016);  // the sleeper is set aside
        fresh.world().createObject("waker")->addComponent<Waker>(&seen, "waker", 0)->target = sleeper;
        seen.clear();
        fresh.frame(0.016);
        if (c.sleeperOrder < 0) fresh.frame(0.016);
        EXPECT_EQ(seen, c.expected) << "sleeper order " << c.sleeperOrder;
    }
}

TEST_F(ParkedStart, FrameWorkStaysFlatWithTheNumberOfInactiveComponents) {
    auto* floor = engine.world().createObject("floor");
    floor->setActive(false);
    for (int i = 0; i < 1000; ++i) floor->createChild("piece")->addComponent<Recorder>(&log, "piece");
    engine.world().createObject("hero")->addComponent<Recorder>(&log, "hero");
    frame();
    EXPECT_EQ(work().startChecks, 1001u);
    frame();
    EXPECT_EQ(work().startChecks, 0u);
    EXPECT_EQ(work().updateCalls, 1u);
    EXPECT_EQ(work().lateUpdateCalls, 1u);
}

// Started components whose object goes inactive leave the update passes
// and come back at their place (execution order, then start order).
class AsleepUpdates : public ParkedStart {};

TEST_F(AsleepUpdates, AnUpdaterThatSleptComesBackAtItsPlace) {
    auto* a = engine.world().createObject("a");
    auto* b = engine.world().createObject("b");
    auto* c = engine.world().createObject("c");
    a->addComponent<Recorder>(&log, "a");
    b->addComponent<Recorder>(&log, "b");
    c->addComponent<Recorder>(&log, "c");
    frame();
    b->setActive(false);
    log.clear();
    frame();
    frame();
    EXPECT_EQ(log, (Log{"a.update", "c.update", "a.update", "c.update"}));
    EXPECT_EQ(work().updateChecks, 4u);  // two updaters, two passes
    b->setActive(true);
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"a.update", "b.update", "c.update"}));
    EXPECT_EQ(work().updateChecks, 6u);
}

// Activates an object from its update().
class UpdateWaker : public engine::ComponentOf<UpdateWaker, Recorder> {
public:
    UpdateWaker(Log* log, std::string tag, int order) : ComponentOf(log, std::move(tag)), order_(order) {}
    int executionOrder() const override { return order_; }
    void update() override {
        Recorder::update();
        if (target != nullptr) target->setActive(true);
        target = nullptr;
    }
    engine::GameObject* target = nullptr;

private:
    int order_;
};

TEST_F(AsleepUpdates, OneWokenByAnUpdateOfTheSamePassIsUpdatedInItWhenItComesLater) {
    const struct {
        int sleeperOrder;
        Log expected;
    } cases[] = {
        {5, Log{"waker.update", "sleeper.enable", "sleeper.update"}},
        {-5, Log{"waker.update", "sleeper.enable", "sleeper.update", "waker.update"}},
    };
    for (const auto& c : cases) {
        Log seen;  // outlives the engine, whose end sends onDisable
        engine::Engine fresh;
        fresh.init();
        auto* sleeper = fresh.world().createObject("sleeper");
        sleeper->addComponent<OrderedRecorder>(&seen, "sleeper", c.sleeperOrder);
        auto* waker = fresh.world().createObject("waker")->addComponent<UpdateWaker>(&seen, "waker", 0);
        fresh.frame(0.016);  // both start
        sleeper->setActive(false);
        fresh.frame(0.016);  // the sleeper leaves the passes
        waker->target = sleeper;
        seen.clear();
        fresh.frame(0.016);
        if (c.sleeperOrder < 0) fresh.frame(0.016);
        EXPECT_EQ(seen, c.expected) << "sleeper order " << c.sleeperOrder;
    }
}

TEST_F(AsleepUpdates, UpdatePassesLookOnlyAtWhatCanRun) {
    auto* floor = engine.world().createObject("floor");
    for (int i = 0; i < 1000; ++i) floor->createChild("piece")->addComponent<Recorder>(&log, "piece");
    engine.world().createObject("hero")->addComponent<Recorder>(&log, "hero");
    frame();
    EXPECT_EQ(work().updateCalls, 1001u);
    floor->setActive(false);
    frame();
    frame();
    EXPECT_EQ(work().updateCalls, 1u);
    EXPECT_EQ(work().updateChecks, 2u);
    floor->setActive(true);
    frame();
    EXPECT_EQ(work().updateCalls, 1001u);
}

// Removes another object during its update.
class Remover : public engine::ComponentOf<Remover> {
public:
    engine::GameObject* victim = nullptr;
    void update() override {
        if (victim != nullptr) victim->destroy();
        victim = nullptr;
    }
};

TEST(Lifecycle, RemovalHappensAtFrameEndAndStopsUpdates) {
    Log log;
    engine::Engine engine;
    engine.init();
    auto* remover = engine.world().createObject("remover")->addComponent<Remover>();
    auto* victim = engine.world().createObject("victim");
    auto* victimChild = engine.world().createObject("victimChild", victim);
    victimChild->addComponent<Recorder>(&log, "v");
    const engine::ObjectId victimId = victim->id();
    const engine::ObjectId childId = victimChild->id();
    EXPECT_NE(victimId, engine::kNoObject);
    EXPECT_NE(victimId, childId);

    engine.frame(0.016);  // start and first update of both
    remover->victim = victim;
    log.clear();
    engine.frame(0.016);
    // Marked before its own update in that frame: it is not updated again,
    // it gets its disable call, and both ids stop answering.
    EXPECT_EQ(log, (Log{"v.disable"}));
    EXPECT_EQ(engine.world().find(victimId), nullptr);
    EXPECT_EQ(engine.world().find(childId), nullptr);
    engine.frame(0.016);
    EXPECT_EQ(log, (Log{"v.disable"}));
}

TEST(Lifecycle, LookupAnswersUntilFrameEnd) {
    engine::Engine engine;
    auto* object = engine.world().createObject("o");
    const engine::ObjectId id = object->id();
    object->destroy();
    EXPECT_EQ(engine.world().find(id), object);  // still there during the frame
    EXPECT_TRUE(object->destroyRequested());
    engine.world().endFrame();
    EXPECT_EQ(engine.world().find(id), nullptr);
}

TEST(Lifecycle, RemovedComponentIsGoneAtOnceAndNotUpdated) {
    Log log;
    engine::Engine engine;
    auto* object = engine.world().createObject("o");
    auto* recorder = object->addComponent<Recorder>(&log, "r");
    engine.frame(0.016);
    log.clear();
    EXPECT_TRUE(object->removeComponent(recorder));
    EXPECT_EQ(object->getComponent<Recorder>(), nullptr);
    engine.frame(0.016);
    EXPECT_EQ(log, (Log{"r.disable"}));
}

TEST(Lifecycle, TemplateCopiesAreDeepAndIndependent) {
    Log log;
    engine::GameObject prefab("Hero");
    prefab.setLayer(engine::layers::kWater);
    auto* effect = prefab.createChild("effect");
    effect->setActive(false);
    prefab.addComponent<Recorder>(&log, "hero");
    prefab.addComponent<Link>()->target = effect;
    EXPECT_TRUE(log.empty());  // templates get no callbacks

    engine::World world;
    auto* parent = world.createObject("builder");
    parent->transform().setPosition(engine::Vec3(0, 5, 0));
    auto* copy = world.instantiate(prefab, parent, engine::Vec3(1, 2, 3));
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform().position(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(copy->layer(), engine::layers::kWater);
    EXPECT_NE(copy->id(), prefab.id());
    ASSERT_EQ(copy->childCount(), 1u);
    EXPECT_FALSE(copy->child(0)->activeSelf());
    EXPECT_EQ(log, (Log{"hero.enable"}));

    // The copy's link points at the copy's own child, not into the template.
    EXPECT_EQ(copy->getComponent<Link>()->target, copy->child(0));

    // Changing the copy leaves the template alone.
    auto* copied = copy->getComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, prefab.getComponent<Recorder>());
    copied->setTag("changed");
    EXPECT_EQ(prefab.getComponent<Recorder>()->tag(), "hero");
    EXPECT_EQ(world.find(copy->child(0)->id()), copy->child(0));
    EXPECT_EQ(world.find(effect->id()), nullptr);
}

TEST(Lifecycle, ComponentsFoundInChildrenAndParents) {
    engine::World world;
    auto* root = world.createObject("root");
    auto* a = world.createObject("a", root);
    auto* b = world.createObject("b", a);
    b->addComponent<engine::MeshFilter>();
    auto* hiddenChild = world.createObject("hidden", root);
    hiddenChild->addComponent<engine::MeshFilter>();
    hiddenChild->setActive(false);

    EXPECT_EQ(root->getComponentInChildren<engine::MeshFilter>(), b->getComponent<engine::MeshFilter>());
    EXPECT_EQ(root->getComponentsInChildren<engine::MeshFilter>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<engine::MeshFilter>(true).size(), 2u);
    EXPECT_EQ(b->getComponentInParent<engine::MeshFilter>(), b->getComponent<engine::MeshFilter>());
    EXPECT_EQ(a->getComponentInParent<engine::MeshFilter>(), nullptr);
}

}  // namespace

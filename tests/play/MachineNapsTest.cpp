// Sleeping machines: a machine handed to the naps is switched off and out of
// the update pass until the hero comes onto one of its floors (stepping or
// falling past them) or any machine is called; one that goes away while
// asleep is forgotten; a scene without an alarm never puts one to sleep.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "play/MachineCalls.h"
#include "play/MachineNaps.h"

#include <gtest/gtest.h>

namespace {

// A machine as a cabin is one: it tells the naps when it goes away.
class Ticker : public engine::ComponentOf<Ticker> {
public:
    std::shared_ptr<game::MachineNaps> naps;
    int updates = 0;
    ~Ticker() override {
        if (naps) naps->forget(*this);
    }
    void update() override { ++updates; }
};

struct Naps : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<game::MachineNaps> naps = game::MachineNaps::of(engine);

    Ticker* machine() {
        Ticker* ticker = engine.world().createObject("machine")->addComponent<Ticker>();
        ticker->naps = naps;
        return ticker;
    }
    void frame() { engine.frame(1.0 / 60.0); }
};

TEST_F(Naps, ASleeperWakesWhenTheHeroComesOntoItsFloorsByStepOrByFall) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> heroFloors;  // looked at in turn after it fell asleep at floor 0
        bool awake;
    };
    const Case cases[] = {
        {"the hero stays away", {0, 1, 2, 3}, false},
        {"the hero steps onto its lowest floor", {4, 5}, true},
        {"the hero falls past its floors", {30}, true},
        {"the hero falls from far above", {200, -100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        naps->look(0);
        Ticker* ticker = machine();
        frame();
        ASSERT_TRUE(naps->sleep(*ticker, 5, 12));
        const int before = ticker->updates;
        frame();
        EXPECT_EQ(ticker->updates, before) << "asleep: out of the update pass";
        for (std::int32_t floor : c.heroFloors) naps->look(floor);
        EXPECT_EQ(ticker->enabled(), c.awake);
        frame();
        EXPECT_EQ(ticker->updates > before, c.awake);
        ticker->gameObject()->destroy();
        frame();
        naps->look(0);
    }
    EXPECT_EQ(naps->sleeping(), 0u) << "what went away asleep is forgotten";
}

// A call made by a machine that updates before a sleeper, in the same
// frame, must reach it in that frame: the alarm wakes everyone at the call.
TEST_F(Naps, AnyCallWakesEverySleeperAtOnce) {
    engine.world().createObject("alarm")->addComponent<game::MachineAlarm>();
    Ticker* a = machine();
    Ticker* b = machine();
    frame();
    naps->look(0);
    ASSERT_TRUE(naps->sleep(*a, 10, 20));
    ASSERT_TRUE(naps->sleep(*b, 40, 50));
    EXPECT_FALSE(a->enabled());
    game::noteMachineCall();
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(b->enabled());
    EXPECT_EQ(naps->sleeping(), 0u);
}

TEST(NapsWithoutAlarm, NothingSleepsWhereNothingWouldWakeIt) {
    engine::Engine engine;
    Ticker* ticker = engine.world().createObject("machine")->addComponent<Ticker>();
    EXPECT_FALSE(game::MachineNaps::of(engine)->sleep(*ticker, 0, 3));
    EXPECT_TRUE(ticker->enabled());
}

}  // namespace

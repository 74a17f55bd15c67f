// Frame time, delayed and repeated calls, and routines that wait and resume.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Steps an engine by hand with fixed frame times, so delays can be counted in frames. Frame time
// passes through the clock, which caps and scales it, and then drives the timers and the routines.
// Calls and routines may be tied to an object and end with it. At this step of a tenth of a
// second, 0.5 s is five frames.
constexpr double kStep = 0.1;

void run(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kStep);
}

TEST(Time, DeltaIsCappedAndBadValuesCountAsZero) {
    engine::Engine engine;
    engine.frame(5.0);  // a suspended tab coming back
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), engine.time().maximumDeltaTime);
    // A negative or not-a-number time must not reach the clock: one NaN added to a running total
    // would spoil it for good.
    engine.frame(-1.0);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    engine.frame(std::nan(""));
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    engine.time().timeScale = 0.5f;
    engine.frame(0.2);
    // 0.2 s at half speed is 0.1; the unscaled time keeps the full 0.2.
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.2f);
    // The frames with bad times count as frames too.
    EXPECT_EQ(engine.time().frameCount(), 4u);
}

TEST(Timers, DelayedRepeatedAndCancelledCalls) {
    engine::Engine engine;
    int once = 0, repeated = 0, cancelled = 0;
    engine.timers().callAfter(0.5, [&] { ++once; });
    engine.timers().callRepeating(1.0, 1.0, [&] { ++repeated; });
    const auto handle = engine.timers().callAfter(0.3, [&] { ++cancelled; });
    EXPECT_TRUE(engine.timers().cancel(handle));
    // Cancelling again reports false, since the handle no longer names a waiting call.
    EXPECT_FALSE(engine.timers().cancel(handle));

    run(engine, 4);  // 0.4 s
    EXPECT_EQ(once, 0);
    run(engine, 1);  // 0.5 s
    EXPECT_EQ(once, 1);
    run(engine, 55);  // 6.0 s
    EXPECT_EQ(once, 1);
    // Calls fall at 1, 2 and so on up to 6 s, the last on the very final step. Ten additions of
    // 0.1 in double give slightly less than 1, so such edges are sensitive to rounding.
    EXPECT_EQ(repeated, 6);
    EXPECT_EQ(cancelled, 0);
}

TEST(Timers, CallsBoundToARemovedObjectAreDropped) {
    engine::Engine engine;
    auto* panel = engine.world().createObject("panel");
    int calls = 0;
    engine.timers().callRepeating(0.1, 0.1, [&] { ++calls; }, panel->id());
    run(engine, 3);
    EXPECT_EQ(calls, 3);
    panel->destroy();
    run(engine, 3);
    EXPECT_EQ(calls, 3);
    // The bound call is taken off the list, not just skipped, so it does not pile up.
    EXPECT_EQ(engine.timers().count(), 0u);
}

TEST(Timers, ACallMayCancelAnotherDueInTheSameStep) {
    engine::Engine engine;
    std::vector<std::string> log;
    // Declared ahead of the first callback, which captures it by reference; the handle is filled
    // in below, before any frame runs.
    engine::TimerHandle second = engine::kNoTimer;
    engine.timers().callAfter(0.1, [&] {
        log.push_back("first");
        engine.timers().cancel(second);
    });
    second = engine.timers().callAfter(0.1, [&] { log.push_back("second"); });
    run(engine, 2);
    // Both fall due in the same step and the one added first runs first, so its cancel must stop a
    // call that is already due.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(Routines, StepsWaitAndResumeInOrder) {
    engine::Engine engine;
    std::vector<std::string> log;
    bool gate = false;
    float faded = 0.0f;
    // The steps refer to the locals above, which therefore have to outlive the routine.
    engine::Routine routine;
    routine.call([&] { log.push_back("begin"); })
        .waitFrames(2)
        .call([&] { log.push_back("frames"); })
        .waitSeconds(0.25)
        .call([&] { log.push_back("seconds"); })
        .waitUntil([&] { return gate; })
        .eachFrameWhile([&](float dt) {
            faded += dt;
            return faded < 0.25f;
        })
        .call([&] { log.push_back("end"); });
    const auto handle = engine.routines().start(std::move(routine));

    run(engine, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    // The begin step ran in frame 1, so the two-frame wait ends in frame 3.
    run(engine, 2);
    EXPECT_EQ(log.back(), "frames");
    run(engine, 2);
    EXPECT_EQ(log.back(), "frames");  // 0.2 s of 0.25
    // The third step brings the wait to 0.3 s, past the 0.25 asked for.
    run(engine, 1);
    EXPECT_EQ(log.back(), "seconds");
    run(engine, 3);
    EXPECT_EQ(log.back(), "seconds");  // gate still closed
    gate = true;
    // The open gate and the first fade step share a frame, so faded is 0.1 and then 0.2, still
    // below 0.25.
    run(engine, 2);
    EXPECT_TRUE(engine.routines().running(handle));
    run(engine, 1);
    // At 0.3 the fade returns false, and the closing call runs in that same frame.
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(engine.routines().running(handle));
    EXPECT_NEAR(faded, 0.3f, 1e-5f);
}

TEST(Routines, OwnerDeactivatedOrStoppedEndsTheRoutine) {
    engine::Engine engine;
    auto* loader = engine.world().createObject("loader");
    int frames = 0;
    engine::Routine counting;
    // The limit of 1000 is far out of reach, so the routine stops because of its owner or the
    // handle, not by itself.
    counting.eachFrameWhile([&](float) { return ++frames < 1000; });
    engine.routines().start(std::move(counting), loader->id());
    run(engine, 3);
    EXPECT_EQ(frames, 3);
    loader->setActive(false);
    run(engine, 3);
    EXPECT_EQ(frames, 3);
    // Deactivating the owner ends the routine for good instead of pausing it.
    EXPECT_EQ(engine.routines().count(), 0u);

    engine::Routine other;
    other.eachFrameWhile([&](float) { return ++frames < 1000; });
    const auto handle = engine.routines().start(std::move(other));
    run(engine, 1);
    EXPECT_TRUE(engine.routines().stop(handle));
    run(engine, 2);
    // One frame before the stop raised the count from 3 to 4, and the two after it added nothing.
    EXPECT_EQ(frames, 4);
}

}  // namespace

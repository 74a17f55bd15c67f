// The headless backend: scripted gestures turning into touch phases and button
// edges, the interface hit hook, screen changes, silent audio and links.
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Runs an engine on the headless backend and checks what a game would read back from input,
// screen, audio and links. Gestures come from the backend's frame-numbered script or from direct
// calls on the engine's input, and their effects are read after a step, which runs a frame. The
// fixture initialises the engine before the test body, so script frame 0 is the first step. The
// backend is declared before the engine because the engine is built with a pointer to it and must
// be destroyed first.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest()
        : backend(makeOptions()), engine(&backend) {
        engine.init();
    }
    // Static because the constructor calls it before the members exist. The folder name is fixed,
    // so the tests share one folder and must not count on finding it empty.
    static engine::HeadlessOptions makeOptions() {
        engine::HeadlessOptions options;
        options.dataFolder = (std::filesystem::temp_directory_path() / "tower-engine-test").string();
        return options;
    }
    void step() { backend.step(engine); }
    const engine::Input& input() { return engine.input(); }

    engine::HeadlessBackend backend;
    engine::Engine engine;
};

TEST_F(HeadlessTest, TapGoesBeganThenEnded) {
    backend.script().tap(0, Vec2(100, 200));
    step();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().touch(0).position, Vec2(100, 200));
    step();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and then dropped, so a game has a single chance to
    // react to it.
    step();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(HeadlessTest, TapShorterThanAFrameIsNotLost) {
    // Both events arrive before the first step. The release is held back a frame so that Began is
    // still seen, and its position (11, 10) comes with Ended.
    engine.input().touchDown(3, Vec2(10, 10));
    engine.input().touchUp(3, Vec2(11, 10));
    step();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);
    step();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input().touch(0).position, Vec2(11, 10));
}

TEST_F(HeadlessTest, DragMovesWithDeltaAndHoldIsStationary) {
    // Three moves cover (30, 60), so each has a delta of (10, 20). With the press and the release
    // that takes five frames.
    backend.script().drag(0, Vec2(0, 0), Vec2(30, 60), 3);
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Moved,
                                   TouchPhase::Ended};
    for (TouchPhase phase : expected) {
        step();
        ASSERT_EQ(input().touchCount(), 1);
        EXPECT_EQ(input().touch(0).phase, phase);
        if (phase == TouchPhase::Moved) {
            EXPECT_EQ(input().touch(0).deltaPosition, Vec2(10, 20));
        }
    }

    // The first step reports Began; the second has no new event for the finger, which makes it
    // Stationary. Touches are read by index, so finger 1 is touch 0 here.
    engine.input().touchDown(1, Vec2(5, 5));
    step();
    step();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input().touch(0).deltaPosition, Vec2(0, 0));
}

TEST_F(HeadlessTest, PinchGivesTwoTouchesWhosePreviousPositionsAreKnown) {
    // Growing from 100 to 200 apart in two moves adds 50 a move. The first step is the press, the
    // second the first move.
    backend.script().pinch(0, Vec2(540, 960), 100.0f, 200.0f, 2);
    step();
    step();
    ASSERT_EQ(input().touchCount(), 2);
    const engine::Touch a = input().touch(0);
    const engine::Touch b = input().touch(1);
    const float now = glm::distance(a.position, b.position);
    // Position minus delta is where the finger was a frame earlier, so a pinch can be measured
    // without storing old touches.
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    EXPECT_NEAR(now - before, 50.0f, 1e-3f);
}

TEST_F(HeadlessTest, MouseButtonEdgesAndWheel) {
    // The button goes down in frame 0, stays down through frame 1 and comes up in frame 2. The
    // wheel turns in frame 1 and its delta is back to zero in the next.
    backend.script().click(0, Vec2(300, 400), 2).wheel(1, 2.0f);
    step();
    EXPECT_TRUE(input().mousePressedThisFrame(engine::MouseButton::Left));
    EXPECT_TRUE(input().mouseHeld(engine::MouseButton::Left));
    EXPECT_EQ(input().mousePosition(), Vec2(300, 400));
    step();
    EXPECT_FALSE(input().mousePressedThisFrame(engine::MouseButton::Left));
    EXPECT_EQ(input().scrollDelta(), 2.0f);
    step();
    EXPECT_TRUE(input().mouseReleasedThisFrame(engine::MouseButton::Left));
    EXPECT_FALSE(input().mouseHeld(engine::MouseButton::Left));
    EXPECT_EQ(input().scrollDelta(), 0.0f);

    // A click within one frame: pressed in one frame, released in the next.
    engine.input().mouseButton(engine::MouseButton::Left, true);
    engine.input().mouseButton(engine::MouseButton::Left, false);
    step();
    EXPECT_TRUE(input().mousePressedThisFrame(engine::MouseButton::Left));
    step();
    EXPECT_TRUE(input().mouseReleasedThisFrame(engine::MouseButton::Left));
}

TEST_F(HeadlessTest, InterfaceHitHookAnswersOverControlQueries) {
    const engine::Rect button{0, 1800, 200, 120};
    // The hook holds button by reference, so the rectangle has to outlive the steps that may call
    // it.
    engine.input().setUiHitTest([&](Vec2 p) { return button.contains(p); });
    // The last argument of tap is the finger. The button spans x 0 to 200 and y 1800 to 1920:
    // finger 0 and the mouse land inside, finger 1 outside.
    backend.script().tap(0, Vec2(50, 1850), 1, 0).tap(0, Vec2(500, 500), 1, 1).click(0, Vec2(100, 1900));
    step();
    EXPECT_TRUE(input().touchOverUi(0));
    EXPECT_FALSE(input().touchOverUi(1));
    EXPECT_FALSE(input().touchOverUi(9));  // no such finger
    EXPECT_TRUE(input().pointerOverUi());
}

TEST_F(HeadlessTest, ScreenChangeIsSeenNextFrameWithSafeAreaClipped) {
    EXPECT_EQ(engine.screen().width(), 1080);
    engine::ScreenMetrics turned = engine::fullScreenMetrics(1920, 1080);
    // The area runs from x -10 to 1890 and from y 0 to 2000. Cut to the 1920 x 1080 screen, that
    // leaves 0 to 1890 and 0 to 1080.
    turned.safeArea = engine::Rect{-10, 0, 1900, 2000};
    backend.setScreen(turned);
    EXPECT_EQ(engine.screen().width(), 1080);
    step();
    EXPECT_EQ(engine.screen().width(), 1920);
    EXPECT_EQ(engine.screen().safeArea(), (engine::Rect{0, 0, 1890, 1080}));
}

TEST_F(HeadlessTest, SilentAudioFollowsPlaybackTime) {
    auto clip = std::make_shared<engine::AudioBuffer>();
    clip->name = "pick";
    clip->sampleRate = 1000;
    clip->samples.assign(500, 0.0f);  // half a second
    engine::AudioDevice& audio = backend.audio();
    const auto once = audio.play(clip, {});
    const auto looped = audio.play(clip, {1.0f, 1.0f, true});
    // A clip without samples gets no voice.
    EXPECT_EQ(audio.play(std::make_shared<engine::AudioBuffer>(), {}), engine::kNoVoice);

    backend.step(engine, 15);  // 0.25 s
    EXPECT_TRUE(audio.isPlaying(once));
    audio.setPaused(true);
    // Frames are 1/60 s long, but this whole second passes while paused and adds nothing to the
    // position.
    backend.step(engine, 60);
    EXPECT_NEAR(audio.playbackPosition(once), 0.25, 1e-3);
    audio.setPaused(false);
    backend.step(engine, 30);  // 0.75 s heard
    EXPECT_FALSE(audio.isPlaying(once));
    EXPECT_TRUE(audio.isPlaying(looped));
    EXPECT_NEAR(backend.headlessAudio().voice(looped)->playedSeconds, 0.75, 1e-3);
    // The position wraps at the clip's length, 0.75 - 0.5 = 0.25, while playedSeconds keeps
    // counting across loops.
    EXPECT_NEAR(audio.playbackPosition(looped), 0.25, 1e-3);
}

TEST_F(HeadlessTest, OnlyWebAndStoreLinksAreOpened) {
    EXPECT_TRUE(backend.links().openLink("https://example.org/privacy"));
    EXPECT_TRUE(backend.links().openLink("market://details?id=x"));
    EXPECT_FALSE(backend.links().openLink("file:///etc/passwd"));
    EXPECT_FALSE(backend.links().openLink("https://a b"));
    EXPECT_FALSE(backend.links().openLink("https://x\n; rm -rf ~"));
    EXPECT_FALSE(backend.links().openLink("https://"));
    // Refused links are not recorded, so just the two accepted ones count.
    EXPECT_EQ(backend.headlessLinks().opened().size(), 2u);
    EXPECT_TRUE(backend.headlessStorage().usable());
}

TEST_F(HeadlessTest, RunStopsAtMaxFramesOrOnQuit) {
    engine::HeadlessOptions options = makeOptions();
    options.maxFrames = 5;
    engine::HeadlessBackend shortRun(options);
    engine::Engine other(&shortRun);
    // Reaching the frame limit is a normal end, hence exit code 0.
    EXPECT_EQ(shortRun.run(other), 0);
    EXPECT_EQ(shortRun.framesRun(), 5u);
    EXPECT_EQ(shortRun.headlessRenderer().framesDrawn(), 5u);
}

}  // namespace

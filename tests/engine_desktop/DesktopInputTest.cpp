// The desktop's command line and the mouse-as-touch emulation.
#include "engine/backend/desktop/DesktopOptions.h"
#include "engine/backend/desktop/MouseTouches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Takes the arguments by value so that tests can write them as a braced list.
OptionsResult parse(std::vector<std::string> arguments) { return parseDesktopOptions(arguments, "tower"); }

TEST(DesktopOptionsTest, DefaultsArePortraitPhoneWindow) {
    const OptionsResult r = parse({});
    ASSERT_EQ(r.status, OptionsResult::Status::Run);
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    // 0 is what results when no frame count is given; as an explicit argument it is refused, as
    // the error cases below show.
    EXPECT_EQ(r.options.frames, 0);
}

TEST(DesktopOptionsTest, ReadsEveryOption) {
    const OptionsResult r = parse({"--size", "1080x1920", "--data-dir", "/tmp/d", "--screenshot", "a.png",
                                   "--frames", "5", "--msaa", "0", "--gl", "gl33"});
    ASSERT_EQ(r.status, OptionsResult::Status::Run) << r.message;
    EXPECT_EQ(r.options.width, 1080);
    EXPECT_EQ(r.options.height, 1920);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.frames, 5);
    EXPECT_EQ(r.options.msaaSamples, 0);
    EXPECT_EQ(r.options.glApi, GlApiChoice::Gl33Core);
    // A screenshot without a frame count runs a single frame. Above, the explicit 5 took
    // precedence.
    EXPECT_EQ(parse({"--screenshot", "a.png"}).options.frames, 1);
}

TEST(DesktopOptionsTest, BadArgumentsAreErrorsWithAMessage) {
    // Besides unknown words, this covers values that look almost right: a size with one side, a
    // zero side, a third number or a side far too large, and a sample count of 3.
    const std::vector<std::vector<std::string>> cases{
        {"--bogus"}, {"--size", "540"}, {"--size", "0x960"}, {"--size", "540x960x2"}, {"--size", "99999x10"},
        {"--frames", "0"}, {"--frames", "many"}, {"--msaa", "3"}, {"--gl", "vulkan"}, {"stray"}};
    for (const auto& arguments : cases) {
        const OptionsResult r = parse(arguments);
        // First and last argument name the option and its value, which identifies the failing
        // case.
        EXPECT_EQ(r.status, OptionsResult::Status::Error) << arguments.front() << " " << arguments.back();
        EXPECT_FALSE(r.message.empty());
        // The message must fit on one line, so a line break anywhere in it fails.
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    }
    // Help is a status of its own, neither a run nor an error.
    EXPECT_EQ(parse({"--help"}).status, OptionsResult::Status::Help);
}

// Records what the emulation feeds, one line per event.
struct RecordingFeed : InputFeed {
    std::vector<std::string> events;
    // Positions are cut to whole pixels, so finger 0 going down at (10, 20) is stored as
    // "down0@10,20".
    void log(const char* kind, int finger, Vec2 p) {
        events.push_back(std::string(kind) + std::to_string(finger) + "@" + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)));
    }
    void touchDown(int f, Vec2 p) override { log("down", f, p); }
    void touchMove(int f, Vec2 p) override { log("move", f, p); }
    void touchUp(int f, Vec2 p) override { log("up", f, p); }
    // A cancel carries no position, so it is logged at 0,0.
    void touchCancel(int f) override { log("cancel", f, Vec2(0)); }
    // Mouse and scroll events are dropped, which leaves touches alone in the compared lists.
    void mouseMove(Vec2) override {}
    void mouseButton(MouseButton, bool) override {}
    void scroll(float) override {}
};

const Vec2 kCentre{100, 100};

TEST(MouseTouchesTest, LeftButtonDragIsOneFinger) {
    RecordingFeed feed;
    MouseTouches touches(feed);
    touches.move({5, 5}, false, kCentre);  // hovering is no touch
    touches.press({10, 20}, false, kCentre);
    touches.move({30, 40}, false, kCentre);
    touches.release({30, 40});
    // The second release finds no finger down and must add no event.
    touches.release({30, 40});
    EXPECT_EQ(feed.events, (std::vector<std::string>{"down0@10,20", "move0@30,40", "up0@30,40"}));
}

TEST(MouseTouchesTest, ModifierAddsAFingerMirroredThroughTheCentre) {
    RecordingFeed feed;
    MouseTouches touches(feed);
    touches.press({80, 100}, false, kCentre);
    // The second finger is the pointer mirrored through the centre: 2 * 100 - 80 = 120. Moving the
    // pointer to 60 puts it at 140. The key works without a mouse move, reusing the last pointer
    // position, and releasing the button lifts both fingers, 0 before 1.
    touches.secondFingerKey(true, kCentre);
    touches.move({60, 100}, true, kCentre);  // fingers move apart: a pinch
    touches.secondFingerKey(false, kCentre);
    touches.secondFingerKey(true, kCentre);
    touches.release({60, 100});
    EXPECT_EQ(feed.events, (std::vector<std::string>{"down0@80,100", "down1@120,100", "move0@60,100",
                                                     "move1@140,100", "up1@140,100", "down1@140,100",
                                                     "up0@60,100", "up1@140,100"}));
}

TEST(MouseTouchesTest, FocusLossCancelsBothFingers) {
    RecordingFeed feed;
    MouseTouches touches(feed);
    // With the modifier already held, one press puts both fingers down.
    touches.press({80, 100}, true, kCentre);
    touches.cancel();
    // After the cancel the button counts as released, so this move is hovering and adds nothing.
    touches.move({1, 1}, false, kCentre);
    EXPECT_EQ(feed.events, (std::vector<std::string>{"down0@80,100", "down1@120,100", "cancel0@0,0", "cancel1@0,0"}));
    EXPECT_FALSE(touches.pressed());
}

}  // namespace

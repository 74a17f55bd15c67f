// Anchored layout: point and stretched anchors, pivots, a width of 0 left to
// the anchors, nested rectangles and the canvas following the screen.
#include "UiFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace {

using engine::placeInParent;
using engine::Rect;
using engine::RectLayout;
using engine::Vec2;

// Rectangles are x, y, width, height with y growing upwards, so anchor (1, 1) is the upper-right
// corner at (1080, 1920).
const Rect kPortrait{0, 0, 1080, 1920};

RectLayout layout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    return RectLayout{anchorMin, anchorMax, pivot, position, size};
}

struct LayoutCase {
    const char* what;
    RectLayout layout;
    Rect expected;
};

// The size is the anchor span times the parent's size plus the given size, and the pivot point
// lands on the anchor plus the position. First case: x is 540 - 100 = 440 and y is 960 + 160 - 50
// = 1070. With the margin, the width is 1080 - 40 = 1040, centred at x 20. A width of 0 between
// anchors 0 and 1 is therefore the full 1080, not an empty rectangle.
TEST(RectLayout, PlacesInTheParent) {
    const LayoutCase cases[] = {
        {"centre point, pivot centre", layout({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 160}, {200, 100}),
         Rect{440, 1070, 200, 100}},
        {"upper-right corner, pivot centre (a button of 108 at -64.8)",
         layout({1, 1}, {1, 1}, {.5f, .5f}, {-64.8f, -64.8f}, {108, 108}), Rect{961.2f, 1801.2f, 108, 108}},
        {"lower-left corner, pivot lower-left", layout({0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}),
         Rect{10, 20, 50, 60}},
        {"pivot upper-right", layout({.5f, .5f}, {.5f, .5f}, {1, 1}, {0, 0}, {100, 40}), Rect{440, 920, 100, 40}},
        {"width 0 with stretched horizontal anchors", layout({0, .5f}, {1, .5f}, {.5f, .5f}, {0, -160}, {0, 320}),
         Rect{0, 640, 1080, 320}},
        {"stretched both ways with a 20 pixel margin", layout({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}),
         Rect{20, 20, 1040, 1880}},
        {"stretched over the lower half", layout({0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0}), Rect{0, 0, 1080, 960}},
    };
    for (const LayoutCase& c : cases) {
        // A tolerance is needed because offsets such as -64.8 have no exact float form.
        const Rect r = placeInParent(c.layout, kPortrait);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.what;
    }
}

class UiHierarchy : public testui::UiTest {};

TEST_F(UiHierarchy, NestedRectsLayOutThroughTheirParents) {
    engine::GameObject* canvas = engine::createCanvas(engine.world(), "Canvas");
    engine::GameObject* panel = engine::createPanel(*canvas, "Panel", engine::Vec4(1));
    // Centred on the canvas, the panel starts at x (1080 - 400) / 2 = 340 and y (1920 - 400) / 2 =
    // 760.
    panel->getComponent<engine::RectTransform>()->setSizeDelta(Vec2(400, 400));
    engine::GameObject* fill = engine::createPanel(*panel, "Fill", engine::Vec4(1));
    fill->getComponent<engine::RectTransform>()->stretchToParent();
    engine::GameObject* corner = engine::createPanel(*panel, "Corner", engine::Vec4(1));
    auto* cornerRect = corner->getComponent<engine::RectTransform>();
    // Anchoring at the corner moves the pivot there too. The panel's upper-right corner is (740,
    // 1160); less 10 and less the full size of 50 that gives (680, 1100). A centred pivot would
    // give (705, 1125).
    cornerRect->anchorAt(Vec2(1, 1));
    cornerRect->setAnchoredPosition(Vec2(-10, -10));
    cornerRect->setSizeDelta(Vec2(50, 50));
    // An object without a rect transform takes its parent's rectangle.
    engine::GameObject* group = panel->createChild("Group");
    // Stretching needs a rectangle to fill, and the group has none of its own, so the panel's must
    // pass through it.
    engine::GameObject* inGroup = engine::createPanel(*group, "InGroup", engine::Vec4(1));
    inGroup->getComponent<engine::RectTransform>()->stretchToParent();

    EXPECT_EQ(panel->getComponent<engine::RectTransform>()->screenRect(), (Rect{340, 760, 400, 400}));
    EXPECT_EQ(fill->getComponent<engine::RectTransform>()->screenRect(), (Rect{340, 760, 400, 400}));
    EXPECT_EQ(cornerRect->screenRect(), (Rect{680, 1100, 50, 50}));
    EXPECT_EQ(engine::screenRectOf(*inGroup), (Rect{340, 760, 400, 400}));
}

TEST_F(UiHierarchy, TheCanvasFollowsTheScreenWhenThePhoneTurns) {
    engine::GameObject* canvas = engine::createCanvas(engine.world(), "Canvas");
    engine::GameObject* bar = engine::createPanel(*canvas, "Bar", engine::Vec4(1));
    auto* rect = bar->getComponent<engine::RectTransform>();
    // Both anchors lie on the top edge and span its width. With the pivot at the top the bar hangs
    // down from there: y is 1920 - 100 = 1820, and 1080 - 100 = 980 once the screen is turned.
    rect->setAnchors(Vec2(0, 1), Vec2(1, 1));
    rect->setPivot(Vec2(0.5f, 1));
    rect->setSizeDelta(Vec2(0, 100));
    EXPECT_EQ(rect->screenRect(), (Rect{0, 1820, 1080, 100}));

    backend.setScreen(engine::fullScreenMetrics(1920, 1080));
    // The rectangle is read again after a frame has run with the new screen size. Nothing on the
    // bar itself is set again.
    step();
    EXPECT_EQ(rect->screenRect(), (Rect{0, 980, 1920, 100}));
}

// Uses its own engine instead of the fixture, which installs the interface system before a test
// can create a canvas. The one expected quad is the panel's, so installing must pick up canvases
// that already exist.
TEST(UiInstall, CanvasesMadeBeforeTheSystemAreDrawnToo) {
    engine::HeadlessBackend backend(testui::headlessOptions(testui::freshFolder("early")));
    engine::Engine engine(&backend);
    engine.init();
    engine::GameObject* canvas = engine::createCanvas(engine.world(), "Early");
    engine::createPanel(*canvas, "Panel", engine::Vec4(1));
    engine::UiSystem::install(engine);
    backend.step(engine);
    EXPECT_EQ(engine.renderList().uiQuads.size(), 1u);
}

}  // namespace

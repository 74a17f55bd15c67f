// Buttons, hit tests and drawing: presses that begin and end on a button,
// inactive and switched-off buttons, shielding panels, the mouse beside
// emulated touches, handlers that follow template copies, pointer-over for
// the input hook, fill amount and drawing order.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <cmath>
#include <limits>

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

// Adds one canvas with one centred button and a press counter. The base constructor has already
// started the engine and installed the interface system when this one runs.
class UiPress : public testui::UiTest {
protected:
    UiPress() {
        canvas = engine::createCanvas(engine.world(), "Canvas");
        buttonObject = engine::createButton(*canvas, "Button", "Go", 20, Vec4(1));
        auto* rect = buttonObject->getComponent<engine::RectTransform>();
        rect->setSizeDelta(Vec2(200, 100));  // centred: x 440..640, y 910..1010
        button = buttonObject->getComponent<engine::Button>();
        // A plain function handler: it captures the fixture, which outlives the engine it owns,
        // and counts the presses the tests compare.
        button->onPress([this] { ++presses; });
        // Runs one frame, so tests begin with the button already on screen and nextFrame() naming
        // the frame after it.
        step();
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* buttonObject = nullptr;
    engine::Button* button = nullptr;
    int presses = 0;
    // The middle of the button; the other point lies well to the left of and below it.
    const Vec2 inside{540, 960};
    const Vec2 outside{100, 100};
};

TEST_F(UiPress, TapThatBeginsAndEndsOnTheButtonPressesOnce) {
    // Scripted gestures are queued by frame number, starting with the next frame to run. The six
    // steps leave room for a tap held for 3 frames and for the release to be handled.
    backend.script().tap(nextFrame(), inside, 3);
    step(6);
    EXPECT_EQ(presses, 1);
}

TEST_F(UiPress, GesturesThatLeaveOrEnterTheButtonDoNotPress) {
    // The first drag begins on the button and ends off it, the second the other way round. Eight
    // steps let each 4-frame drag finish before anything else starts.
    backend.script().drag(nextFrame(), inside, outside, 4);
    step(8);
    backend.script().drag(nextFrame(), outside, inside, 4);
    step(8);
    EXPECT_EQ(presses, 0);
}

TEST_F(UiPress, LeavingAndComingBackBeforeLiftingStillPresses) {
    // Feeds the touch directly, with a frame between events so that the button sees the finger
    // outside before it returns. It lifts at (590, 960), still within x 440..640: the place of the
    // lift decides, not the path.
    engine.input().touchDown(0, inside);
    step();
    engine.input().touchMove(0, outside);
    step();
    engine.input().touchMove(0, inside + Vec2(50, 0));
    step();
    engine.input().touchUp(0, inside + Vec2(50, 0));
    step(2);
    EXPECT_EQ(presses, 1);
}

TEST_F(UiPress, InactiveOrSwitchedOffButtonsTakeNoPress) {
    // An inactive button takes no press and is no longer a control for hit tests either, unlike
    // one that is merely not interactable.
    buttonObject->setActive(false);
    backend.script().tap(nextFrame(), inside);
    step(3);
    EXPECT_FALSE(ui->isOverControl(inside));

    buttonObject->setActive(true);
    button->interactable = false;
    backend.script().tap(nextFrame(), inside);
    step(3);
    EXPECT_TRUE(ui->isOverControl(inside));  // still a control on screen
    EXPECT_EQ(presses, 0);

    // A button hidden between the touch going down and up takes nothing.
    button->interactable = true;
    backend.script().tap(nextFrame(), inside, 3);
    // One frame delivers the touch going down while the button is still visible. The remaining
    // frames deliver the lift after it was hidden.
    step();
    buttonObject->setActive(false);
    step(4);
    EXPECT_EQ(presses, 0);
}

TEST_F(UiPress, APanelOnTopShieldsTheButton) {
    // The sorting order of 10 puts this canvas above the button's. Its half-transparent panel,
    // stretched over the screen, takes the pointer although the button shows through.
    engine::GameObject* overlay = engine::createCanvas(engine.world(), "Overlay", 10);
    engine::createPanel(*overlay, "Curtain", Vec4(0, 0, 0, 0.5f))->getComponent<engine::RectTransform>()->stretchToParent();
    backend.script().tap(nextFrame(), inside);
    step(3);
    EXPECT_EQ(presses, 0);
    // A label that lets pointers through does not shield.
    overlay->setActive(false);
    engine::GameObject* label = engine::createLabel(*canvas, "Label", "over the button", 20);
    (void)label;
    // The curtain is inactive now, so this tap at the same point must reach the button through the
    // label.
    backend.script().tap(nextFrame(), inside);
    step(3);
    EXPECT_EQ(presses, 1);
}

TEST_F(UiPress, MouseClicksPressAndEmulatedTouchesAreNotCountedTwice) {
    backend.script().click(nextFrame(), inside);
    step(3);
    EXPECT_EQ(presses, 1);
    // A desktop left click arrives as the mouse button and as finger 0.
    engine.input().mouseMove(inside);
    engine.input().mouseButton(engine::MouseButton::Left, true);
    engine.input().touchDown(0, inside);
    // Both forms of the click arrive within the same frame. Counting them separately would bring
    // the total to 3 instead of 2.
    step();
    engine.input().mouseButton(engine::MouseButton::Left, false);
    engine.input().touchUp(0, inside);
    step(2);
    EXPECT_EQ(presses, 2);
}

namespace counting {
// A component with visible state, used to tell whether a press reached the template or its copy.
// It asks for no updates, so count changes only through bump().
class Counter : public engine::ComponentOf<Counter> {
public:
    void bump() { ++count; }
    bool wantsUpdate() const override { return false; }
    int count = 0;
};
}  // namespace counting

TEST_F(UiPress, BoundHandlersFollowTemplateCopiesAndPlainOnesStay) {
    // The template is a local object outside the world. It takes no presses itself and serves only
    // as the source of the copy.
    engine::GameObject templateRoot("Template");
    templateRoot.addComponent<engine::RectTransform>()->setSizeDelta(Vec2(100, 100));
    templateRoot.addComponent<engine::Image>();
    auto* templateCounter = templateRoot.addComponent<counting::Counter>();
    auto* templateButton = templateRoot.addComponent<engine::Button>();
    // A handler given as component and method can be bound again to the matching component of a
    // copy. The lambda in the next line cannot, so it is not copied and the copy has one handler,
    // not two.
    templateButton->onPress(*templateCounter, &counting::Counter::bump);
    templateButton->onPress([this] { ++presses; });

    engine::GameObject* copy = engine.world().instantiate(templateRoot, canvas);
    // Moved up by 500, the copy is centred at (540, 1460) and spans y 1410..1510, clear of the
    // fixture's button, which ends at 1010.
    copy->getComponent<engine::RectTransform>()->setAnchoredPosition(Vec2(0, 500));
    EXPECT_EQ(copy->getComponent<engine::Button>()->pressHandlerCount(), 1u);
    backend.script().tap(nextFrame(), Vec2(540, 1460));
    step(3);
    EXPECT_EQ(copy->getComponent<counting::Counter>()->count, 1);
    EXPECT_EQ(templateCounter->count, 0);
    EXPECT_EQ(presses, 0);
}

TEST_F(UiPress, ThePointerOverAControlReachesTheInputHook) {
    engine.input().mouseMove(inside);
    // The hook's answer is worked out while a frame runs, so it is read after a step and not
    // straight after the move.
    step();
    EXPECT_TRUE(engine.input().pointerOverUi());
    engine.input().mouseMove(outside);
    step();
    EXPECT_FALSE(engine.input().pointerOverUi());

    // Fingers are told apart by id: two touches in the same frame get different answers.
    engine.input().touchDown(4, inside);
    engine.input().touchDown(5, outside);
    step();
    EXPECT_TRUE(engine.input().touchOverUi(4));
    EXPECT_FALSE(engine.input().touchOverUi(5));
}

class UiDrawing : public testui::UiTest {
protected:
    // Anchors at the parent's lower-left corner so that the rectangle is given in the parent's
    // coordinates. For a parent starting at (0, 0) these are screen pixels as well.
    engine::Image* addImage(engine::GameObject& parent, const char* name, Rect at) {
        engine::GameObject* o = engine::createPanel(parent, name, Vec4(1));
        auto* rect = o->getComponent<engine::RectTransform>();
        rect->anchorAt(Vec2(0, 0));
        rect->setAnchoredPosition(Vec2(at.x, at.y));
        rect->setSizeDelta(Vec2(at.width, at.height));
        return o->getComponent<engine::Image>();
    }
    // Returns the engine's own list, not a copy, so tests call step() after a change before
    // reading it.
    const std::vector<engine::UiQuad>& quads() { return engine.renderList().uiQuads; }
};

TEST_F(UiDrawing, FillAmountShowsThePartFromTheLeft) {
    engine::GameObject* canvas = engine::createCanvas(engine.world(), "Canvas");
    engine::Image* stars = addImage(*canvas, "Stars", Rect{100, 100, 400, 50});
    stars->type = engine::ImageType::Filled;
    const struct {
        float set;
        float kept;
    } cases[] = {{0.75f, 0.75f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    // Values are kept within 0..1, and NaN becomes 0, so later size calculations get a usable
    // number.
    for (const auto& c : cases) {
        stars->setFillAmount(c.set);
        EXPECT_EQ(stars->fillAmount(), c.kept) << c.set;
    }

    // The fill cuts the image and does not squeeze it: the quad keeps its full width of 400 and
    // the clip is 0.75 * 400 = 300 wide. At 0 no quad is made at all.
    stars->setFillAmount(0.75f);
    step();
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_TRUE(quads()[0].clipped);
    EXPECT_EQ(quads()[0].clip, (Rect{100, 100, 300, 50}));
    EXPECT_EQ(quads()[0].rect, (Rect{100, 100, 400, 50}));

    stars->setFillAmount(0.0f);
    step();
    EXPECT_TRUE(quads().empty());
    stars->type = engine::ImageType::Simple;  // the fill matters to filled images only
    step();
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_FALSE(quads()[0].clipped);
}

TEST_F(UiDrawing, ChildrenOverParentsAndCanvasesBySortingOrder) {
    // The upper canvas is created first on purpose: creation order would draw it at the bottom,
    // while sorting order 5 must put it last.
    engine::GameObject* top = engine::createCanvas(engine.world(), "Top", 5);
    engine::GameObject* bottom = engine::createCanvas(engine.world(), "Bottom", 0);
    engine::Image* high = addImage(*top, "High", Rect{0, 0, 10, 10});
    engine::Image* parent = addImage(*bottom, "Parent", Rect{0, 0, 20, 20});
    engine::Image* child = addImage(*parent->gameObject(), "Child", Rect{0, 0, 5, 5});
    // Added after the child, yet drawn after it too: a parent's whole subtree comes before the
    // next sibling.
    engine::Image* sibling = addImage(*bottom, "Sibling", Rect{0, 0, 30, 30});
    // The distinct colours serve as labels that identify the quads in the list.
    high->color = Vec4(1, 0, 0, 1);
    parent->color = Vec4(0, 1, 0, 1);
    child->color = Vec4(0, 0, 1, 1);
    sibling->color = Vec4(1, 1, 0, 1);
    step();
    ASSERT_EQ(quads().size(), 4u);
    EXPECT_EQ(quads()[0].color, parent->color);
    EXPECT_EQ(quads()[1].color, child->color);
    EXPECT_EQ(quads()[2].color, sibling->color);
    EXPECT_EQ(quads()[3].color, high->color);
    // Hidden subtrees and switched-off canvases draw nothing.
    parent->gameObject()->setActive(false);
    // Hiding the parent also removes its child, and switching off the canvas component removes its
    // image, so one of the four quads is left.
    top->getComponent<engine::Canvas>()->setEnabled(false);
    step();
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_EQ(quads()[0].color, sibling->color);
}

TEST_F(UiDrawing, ImagesDrawTheirSpriteRegion) {
    engine::GameObject* canvas = engine::createCanvas(engine.world(), "Canvas");
    engine::Image* image = addImage(*canvas, "Icon", Rect{10, 10, 64, 64});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>(128, 64);
    // The region is in pixels and covers the right half of the 128 wide texture. The quad must
    // carry the sprite's own texture coordinates, not the whole texture.
    sprite->region = Rect{64, 0, 64, 64};
    image->sprite = sprite;
    step();
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_EQ(quads()[0].texture, sprite->texture.get());
    EXPECT_EQ(quads()[0].uvRect, sprite->uvRect());
}

}  // namespace

// Building the loading screen (see the header).
#include "ui/LoadingScene.h"

#include "assets/GameMaterials.h"
#include "assets/MeshBuilder.h"
#include "assets/Palette.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/CrazyBall.h"
#include "ui/SaveNotice.h"
#include "ui/SceneLoading.h"

#include <cmath>
#include <vector>

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using palette::rgb;

constexpr float kPi = 3.14159265358979f;
// Half the view's height in world units; the ball's radius is a third of it.
constexpr float kViewSize = 4.0f;

const Vec4 kSky = rgb(28, 46, 70);

void addCamera(engine::SceneBuild& build) {
    GameObject* object = build.createObject("Main Camera");
    object->transform().setLocalPosition(Vec3(0.0f, 0.0f, 10.0f));
    auto* camera = object->addComponent<engine::Camera>();
    // The size is half the view's height, so the view is 8 units high whatever the screen's shape.
    // The ball's radius of 4/3 makes it 8/3 across, a third of that; ballOnScreen() relies on this
    // ratio.
    camera->setOrthographicSize(kViewSize);
    camera->clearColor = kSky;

    GameObject* sun = build.createObject("Directional Light");
    sun->transform().setLocalRotation(engine::lookRotation(glm::normalize(Vec3(-0.4f, -0.7f, -0.6f))));
    auto* light = sun->addComponent<engine::DirectionalLight>();
    light->intensity = 0.8f;
    light->ambient = Vec3(0.45f);
}

void addBall(engine::SceneBuild& build) {
    GameObject* ball = build.createObject("Ball");
    ball->addComponent<engine::MeshFilter>(loadingBallMesh(kViewSize / 3.0f));
    // A build without assets leaves the material null; the ball still gets its mesh, renderer and
    // spin component.
    std::shared_ptr<engine::Material> piece =
        build.assets() != nullptr ? material(*build.assets(), materials::kPiece) : nullptr;
    ball->addComponent<engine::MeshRenderer>(piece);
    ball->addComponent<crazyBall>();
    // Tilted, so even the slowest spin shows the wedges moving.
    ball->transform().setLocalEulerDegrees(Vec3(20.0f, 0.0f, 15.0f));
}

// Makes a label across the parent's full width, between two heights given as shares of the
// parent's height from its bottom edge. The two bands used here, 0.14 to 0.24 and 0.74 to 0.86,
// stay clear of the ball, which fills the middle third.
engine::Text* band(GameObject& parent, const char* name, const char* text, float bottom, float top, bool bold) {
    GameObject* object = engine::createLabel(parent, name, text, 40);
    object->getComponent<engine::RectTransform>()->setAnchors(Vec2(0.0f, bottom), Vec2(1.0f, top));
    auto* label = object->getComponent<engine::Text>();
    label->color = rgb(250, 250, 246);
    label->bold = bold;
    return label;
}

// The ball on screen: a sphere a third of the view's height across at the
// middle of the orthographic view, whichever way it spins.
std::vector<engine::Rect> ballOnScreen(const engine::Screen& screen) {
    // Only the height sets the size, because the orthographic view's height is fixed in world
    // units. On a 1080 by 1920 screen the side is 640 and the square's lower-left corner is at
    // (220, 640). A change to the ball's radius, its place or the camera must be followed here.
    const float side = float(screen.height()) / 3.0f;
    return {engine::Rect{(float(screen.width()) - side) / 2.0f, (float(screen.height()) - side) / 2.0f, side, side}};
}

}  // namespace

// Builds the sphere patch by patch from a grid of 12 rings and 24 segments around the vertical
// axis. Each patch is a polygon of its own in one colour, so wedges meet in a sharp edge instead
// of blending.
std::shared_ptr<engine::Mesh> loadingBallMesh(float radius) {
    static const Vec4 colors[] = {rgb(236, 96, 92), rgb(250, 250, 246), rgb(246, 204, 96),
                                  rgb(80, 166, 214), rgb(108, 206, 128), rgb(250, 250, 246)};
    constexpr int rings = 12;
    constexpr int segments = 24;
    // Four segments to a wedge, so the last segment, 23, gives colour 5. The segment count must
    // stay a multiple of six: with 26 the wedge would still be 4 and segment 25 would index a
    // seventh colour.
    constexpr int wedge = segments / 6;
    MeshBuilder builder;
    auto point = [radius](int ring, int seg) {
        // Theta runs from the top pole (ring 0) to the bottom pole (ring 12), and phi once around
        // the axis. Segment 24 comes back to segment 0, which closes the seam.
        const float theta = kPi * float(ring) / float(rings);
        const float phi = 2.0f * kPi * float(seg) / float(segments);
        return Vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)) * radius;
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vec4& color = colors[s / wedge];
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // The sphere is centred on the origin, so the mean of a patch's corners points away
            // from the centre and tells the builder which side faces out.
            const Vec3 outward = (a + b + c + d) * 0.25f;
            // At the top pole a and b are the same point, and at the bottom pole c and d are, so
            // those patches are triangles; four corners there would include an edge of no length.
            if (r == 0)
                builder.addPolygon({a, c, d}, color, outward);
            else if (r == rings - 1)
                builder.addPolygon({a, b, d}, color, outward);
            else
                builder.addPolygon({a, b, c, d}, color, outward);
        }
    return builder.build("LoadingBall");
}

void addLoadingScreen(engine::SceneBuild& build) {
    addCamera(build);
    addBall(build);

    GameObject* canvas = build.createObject("LoadingCanvas");
    canvas->addComponent<engine::Canvas>();
    GameObject* screen = canvas->createChild("LoadingScreen");
    screen->addComponent<engine::RectTransform>()->stretchToParent();
    // The component is added first and its label fields are filled as the bands are made, all
    // while the scene is being built, so they are set by the time it starts.
    auto* loading = screen->addComponent<SceneLoading>();
    loading->title = band(*screen, "Loading", "Loading", 0.74f, 0.86f, true);
    loading->percent = band(*screen, "percent", "0%", 0.14f, 0.24f, false);
    // The function is handed over rather than a rectangle, since the ball's square depends on the
    // screen's size.
    addSaveNotice(build, ballOnScreen);
}

engine::SceneDefinition loadingScene() { return engine::SceneDefinition{"Loading", {addLoadingScreen}}; }

}  // namespace game

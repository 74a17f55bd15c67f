// Silhouettes in the render list and in the headless renderer's count: a
// drawer that shows one (copies of its template included) is listed again
// in its colour, its opaque items come after every other opaque item and
// before the blended ones, so the pass between them sees only the
// scenery's depth; and the calls counted are the ones the GL renderer
// issues for the pass.
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshComponents.h"
#include "engine/RenderListBuilder.h"
#include "engine/World.h"
#include "engine/backend/headless/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Vec3;
using engine::Vec4;

const Vec4 kOrange(1.0f, 0.5f, 0.1f, 1.0f);

std::shared_ptr<engine::Mesh> triangle() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)});
    mesh->setTriangles({0, 1, 2});
    mesh->recalculateNormals();
    return mesh;
}

class SilhouetteList : public ::testing::Test {
protected:
    SilhouetteList() {
        world.createObject("camera")->addComponent<engine::Camera>()->setPixelSizeOverride(engine::Vec2(1080, 1920));
        water->setBlend(engine::BlendMode::Transparent);
        figure.addComponent<engine::MeshFilter>(mesh);
        figure.addComponent<engine::MeshRenderer>(stone)->setSilhouette(kOrange);
    }

    engine::GameObject* place(const char* name, const std::shared_ptr<engine::Material>& material, float x) {
        auto* o = world.createObject(name);
        o->transform().setPosition(Vec3(x, 0, -10));
        o->addComponent<engine::MeshFilter>(mesh);
        o->addComponent<engine::MeshRenderer>(material);
        return o;
    }
    engine::GameObject* placeFigure(float x) { return world.instantiate(figure, nullptr, Vec3(x, 0, -10)); }

    engine::RenderList build() {
        engine::RenderList list;
        engine::buildRenderList(world, engine::Vec2(1080, 1920), list);
        return list;
    }

    std::shared_ptr<engine::Mesh> mesh = triangle();
    std::shared_ptr<engine::Material> stone = std::make_shared<engine::Material>("Stone");
    std::shared_ptr<engine::Material> water = std::make_shared<engine::Material>("Water");
    engine::GameObject figure{"Figure"};  // a template
    engine::World world;
};

TEST_F(SilhouetteList, CopiesOfAMarkedTemplateAreListedAgainAfterTheScenery) {
    placeFigure(-1);
    place("wall", stone, 0);
    place("pool", water, 1);
    place("wall 2", stone, 2);
    placeFigure(3)->getComponent<engine::MeshRenderer>()->setEnabled(false);  // culled: no silhouette either
    placeFigure(4)->setActive(false);

    const engine::RenderList list = build();
    ASSERT_EQ(list.items.size(), 4u);
    // Scenery, then the figure (same mesh and material, never one call with
    // the walls), then the blended pool.
    EXPECT_FALSE(list.items[0].silhouetted);
    EXPECT_FALSE(list.items[1].silhouetted);
    EXPECT_TRUE(list.items[2].silhouetted);
    EXPECT_EQ(list.items[3].material, water.get());
    ASSERT_EQ(list.silhouettes.size(), 1u);
    EXPECT_EQ(list.silhouettes[0].color, kOrange);
    EXPECT_EQ(list.silhouettes[0].world, list.items[2].world);
    EXPECT_EQ(list.silhouettes[0].mesh, mesh.get());

    engine::HeadlessRenderer renderer;
    renderer.draw(list);
    // Walls (one call), figure, silhouette, pool.
    EXPECT_EQ(renderer.lastStats().drawCalls, 4u);
    EXPECT_EQ(renderer.lastStats().silhouetteCalls, 1u);
    EXPECT_EQ(renderer.lastStats().triangles, 5u);
    EXPECT_EQ(list.stats().drawCalls, 5u);  // unbatched: every item and silhouette
}

TEST_F(SilhouetteList, SilhouettesOfOneMeshAndColourShareACall) {
    for (float x : {-2.0f, -1.0f, 0.0f}) placeFigure(x);
    placeFigure(1.0f)->getComponent<engine::MeshRenderer>()->setSilhouette(Vec4(1, 1, 1, 0.5f));
    auto* unmarked = placeFigure(2.0f);
    unmarked->getComponent<engine::MeshRenderer>()->clearSilhouette();
    // Out of the view: left out with its silhouette.
    placeFigure(0.0f)->transform().setPosition(Vec3(0, 0, 10));

    const engine::RenderList list = build();
    EXPECT_EQ(list.items.size(), 5u);
    EXPECT_EQ(list.silhouettes.size(), 4u);
    const engine::FrameStats stats = [&] {
        engine::HeadlessRenderer renderer;
        renderer.draw(list);
        return renderer.lastStats();
    }();
    EXPECT_EQ(stats.silhouetteCalls, 2u);  // orange three times, white once
    // The unmarked copy first, then the four marked ones: two runs.
    EXPECT_EQ(stats.drawCalls, 4u);
    EXPECT_FALSE(list.items.front().silhouetted);
}

}  // namespace

// A small web program for testing the web backend on its own, before and
// beside the game: the engine on the real WebBackend (canvas, input, storage,
// main loop) and the shared OpenGL ES 3 renderer, showing a row of lit cubes
// seen from above at an angle. Each tap recolours the next cube, so a
// screenshot shows both a drawn frame and whether taps reached the
// components. Must not be shipped as the game.
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshComponents.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/platform/Platform.h"

#include <array>
#include <memory>
#include <vector>

namespace {

using engine::Vec3;

// A unit cube with its own vertices per face, so each face is flat-lit.
std::shared_ptr<engine::Mesh> makeCube() {
    static const std::array<std::array<Vec3, 3>, 6> faces = {{
        {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)},   // normal, then two axes
        {Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
        {Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(1, 0, 0)},
        {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},
        {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
        {Vec3(0, 0, -1), Vec3(0, 1, 0), Vec3(1, 0, 0)},
    }};
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> triangles;
    for (const auto& [normal, u, v] : faces) {
        const auto first = std::uint32_t(vertices.size());
        for (const float su : {-0.5f, 0.5f}) {
            for (const float sv : {-0.5f, 0.5f}) {
                vertices.push_back(normal * 0.5f + u * su + v * sv);
                normals.push_back(normal);
            }
        }
        // Corners: 0 (-u,-v), 1 (-u,+v), 2 (+u,-v), 3 (+u,+v); u x v = normal.
        triangles.insert(triangles.end(), {first, first + 2, first + 3, first, first + 3, first + 1});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "ProbeCube";
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setTriangles(std::move(triangles));
    mesh->recalculateBounds();
    return mesh;
}

// Recolours the next cube on every finger that touches down.
class TapRecolour : public engine::ComponentOf<TapRecolour> {
public:
    std::vector<std::shared_ptr<engine::Material>> materials;

    void update() override {
        for (const engine::Touch& touch : engine()->input().touches()) {
            if (touch.phase != engine::TouchPhase::Began || materials.empty()) continue;
            materials[next_ % materials.size()]->setColor(engine::Vec4(0.35f, 0.75f, 0.45f, 1.0f));
            ++next_;
        }
    }

private:
    std::size_t next_ = 0;
};

void buildScene(engine::World& world) {
    engine::GameObject* camera = world.createObject("Main Camera");
    auto* lens = camera->addComponent<engine::Camera>();
    lens->setOrthographicSize(5.0f);
    lens->clearColor = engine::Vec4(0.11f, 0.16f, 0.23f, 1.0f);
    camera->transform().setPosition(Vec3(6.0f, 8.0f, 6.0f));
    camera->transform().setRotation(engine::lookRotation(Vec3(-6.0f, -8.0f, -6.0f)));

    auto mesh = makeCube();
    auto* recolour = world.createObject("Taps")->addComponent<TapRecolour>();
    for (int i = 0; i < 5; ++i) {
        auto material = std::make_shared<engine::Material>("ProbeCube", engine::Vec4(0.93f, 0.59f, 0.29f, 1.0f));
        engine::GameObject* cube = world.createObject("Cube");
        cube->transform().setPosition(Vec3(float(i) * 1.1f - 2.2f, 0.0f, float(2 - i) * 0.4f));
        cube->addComponent<engine::MeshFilter>(mesh);
        cube->addComponent<engine::MeshRenderer>(material);
        recolour->materials.push_back(material);
    }
}

}  // namespace

int main() {
    // Static: the browser calls the frames after main() has returned.
    static engine::WebBackend backend;
    static engine::Engine engine(&backend);
    // The settings store the browser test's stored-setting probe writes to.
    engine::Platform::install(engine);
    buildScene(engine.world());
    return backend.run(engine);
}

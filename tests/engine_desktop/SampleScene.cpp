// The rendering sample's objects, made in code. Must not open windows.
#include "SampleScene.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshComponents.h"

#include <array>

namespace sample {

using namespace engine;

namespace {

// For each face, right × up must equal the normal. This makes the corner order in makeCubeMesh
// counter-clockwise seen from outside; swapping the two vectors would turn the face inside out.
struct Face {
    Vec3 normal, right, up;
};

constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// Red and blue are 0 in both kinds of square, so the screenshot check finds a green pixel wherever
// its point lands on the pattern.
std::shared_ptr<Texture> checkerTexture() {
    auto texture = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool light = (x + y) % 2 == 0;
            texture->setPixel(x, y, 0, light ? 255 : 150, 0, 255);
        }
    // Without linear filtering the squares keep hard edges and the two greens are not mixed.
    texture->filterLinear = false;
    return texture;
}

std::shared_ptr<Material> material(const char* name, Vec4 colour, bool lit) {
    auto m = std::make_shared<Material>(name, colour);
    m->setLit(lit);
    return m;
}

void addCube(World& world, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> look, Vec3 at) {
    GameObject* cube = world.createObject("Cube");
    cube->transform().setPosition(at);
    // The tilt about two axes turns more than one face to the camera, which the check needs to
    // compare the light on the top and the front.
    cube->transform().setEulerDegrees(Vec3(25.0f, 35.0f, 0.0f));
    cube->transform().setLocalScale(Vec3(1.5f));
    cube->addComponent<MeshFilter>(mesh);
    cube->addComponent<MeshRenderer>(std::move(look));
}

std::shared_ptr<Mesh> makeQuadMesh() {
    auto mesh = std::make_shared<Mesh>();
    // The corners lie around the mesh's own origin, so the object's position is the quad's centre:
    // half of 2.8 is 1.4, giving x 0.6 to 3.4 around 2.0.
    const Vec2 h = kQuadSize * 0.5f;
    mesh->setVertices({{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}});
    mesh->setUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    // Normals and bounds are worked out from the data set above, so these calls come after the
    // setters.
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

void addBlendedQuad(World& world) {
    // White at alpha 0.5, and unlit so that the result can be predicted: each channel ends halfway
    // between what lies behind and 1, for example 0.1 becomes 0.55.
    auto look = material("Glass", Vec4(1.0f, 1.0f, 1.0f, 0.5f), false);
    look->setBlend(BlendMode::Transparent);
    look->setTwoSided(true);
    GameObject* quad = world.createObject("Glass");
    quad->transform().setPosition(kQuadCentre);
    quad->addComponent<MeshFilter>(makeQuadMesh());
    quad->addComponent<MeshRenderer>(std::move(look));
}

}  // namespace

std::shared_ptr<Mesh> makeCubeMesh() {
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> triangles;
    for (const Face& f : kFaces) {
        // The index of this face's first vertex. Faces share no vertices, so each keeps its own
        // flat normal; the third face has base 8 and the triangles 8, 9, 10 and 8, 10, 11.
        const auto base = std::uint32_t(vertices.size());
        for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            // The sum has every component at -1 or 1, and halving it gives a side of 1: the first
            // corner of the +x face is (0.5, -0.5, 0.5).
            vertices.push_back((f.normal + f.right * corner.x + f.up * corner.y) * 0.5f);
            normals.push_back(f.normal);
            uvs.push_back((corner + 1.0f) * 0.5f);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + i);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUvs(std::move(uvs));
    mesh->setTriangles(std::move(triangles));
    mesh->recalculateBounds();
    return mesh;
}

Camera* buildSampleWorld(World& world) {
    GameObject* eye = world.createObject("Main Camera");
    auto* camera = eye->addComponent<Camera>();
    camera->setOrthographicSize(5.0f);
    // The camera stands among the objects: the blended quad is behind its
    // position, which a negative near plane still shows.
    camera->setNearClip(-20.0f);
    camera->setFarClip(20.0f);
    camera->clearColor = kBackground;
    GameObject* sun = world.createObject("Sun");
    sun->transform().setEulerDegrees(Vec3(-40.0f, 20.0f, 0.0f));
    sun->addComponent<DirectionalLight>();
    // One mesh serves all three cubes; only the material and position differ.
    auto cube = makeCubeMesh();
    addCube(world, cube, material("Red", Vec4(0.9f, 0.1f, 0.1f, 1.0f), true), kRedCube);
    // White as the base colour leaves the checker texture's greens untinted.
    auto green = material("Green", Vec4(1.0f), true);
    green->setTexture(checkerTexture());
    addCube(world, cube, green, kGreenCube);
    addCube(world, cube, material("Blue", Vec4(0.0f, 0.0f, 1.0f, 1.0f), false), kBlueCube);
    addBlendedQuad(world);
    return camera;
}

void buildSampleScene(Engine& engine) {
    buildSampleWorld(engine.world());
    // The pass reads the viewport size from the list it is given, so the quad follows the window's
    // size. It captures nothing and can safely outlive this function.
    engine.addOverlayPass([](RenderList& list) {
        UiQuad quad;
        // Screen y grows upwards, so the top margin is subtracted from the height: in a viewport
        // 600 pixels high the quad spans y 480 to 580.
        quad.rect = Rect{kUiMargin, list.viewportPixels.y - kUiMargin - kUiSide, kUiSide, kUiSide};
        quad.color = Vec4(1.0f, 1.0f, 0.0f, 1.0f);
        list.uiQuads.push_back(quad);
    });
}

}  // namespace sample

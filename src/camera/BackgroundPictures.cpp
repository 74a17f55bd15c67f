// The background pictures' meshes and objects (see the header). Colours
// run through each vertex, so one plain unlit material per blend mode
// draws all of them.
#include "camera/BackgroundPictures.h"

#include "assets/Palette.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshComponents.h"
#include "engine/SceneManager.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Turns a background set and layer into a vertex-coloured mesh and hangs six of these under a
// holder as scene objects. addBackgroundPictures makes the materials, addPicture creates each
// object and asks backgroundMesh for its shape, and that function has addSky, addClouds or
// addHills fill a fresh ColouredMesh before building it. Shapes are centred on the origin in half
// view heights, so the holder's scale sets their size in the world. Vertices go in before the
// triangles that use them, because triangles name them by the index vertex() returned.
constexpr float kPi = 3.14159265358979f;

// Half extents of a picture in half view heights: wide enough for a screen
// of aspect 1.3 (portrait) or 3.2 (landscape), a little taller than the view.
Vec2 halfExtent(BackgroundSet set) { return set == BackgroundSet::Portrait ? Vec2(1.3f, 1.15f) : Vec2(3.2f, 1.15f); }

// Depth of each layer in front of the sky, in half view heights.
float layerDepth(BackgroundLayer layer) {
    // Larger z is nearer the camera, so clouds cover the sky and hills cover both. The gaps grow
    // with the holder's scale: at scale 5 the clouds hang 0.05 in front of the sky.
    switch (layer) {
    case BackgroundLayer::Sky: return 0.0f;
    case BackgroundLayer::Clouds: return 0.01f;
    case BackgroundLayer::Hills: return 0.02f;
    }
    // Reached only for a value outside the enum, which then gets the sky's depth.
    return 0.0f;
}

// Vertices with a colour each, facing the camera (+z).
class ColouredMesh {
public:
    // Position and colour are pushed together so both arrays keep the same length; the index
    // returned is the one triangle() expects.
    std::uint32_t vertex(Vec2 p, float z, const Vec4& colour) {
        positions_.push_back(Vec3(p, z));
        colours_.push_back(colour);
        return static_cast<std::uint32_t>(positions_.size() - 1);
    }
    // Indices are not checked, so pass only values returned by vertex() on this same mesh. The
    // callers here list corners anticlockwise as seen from +z.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }
    std::shared_ptr<engine::Mesh> build(const std::string& name) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = name;
        const std::size_t n = positions_.size();
        mesh->setVertices(positions_);
        // Normals and uvs carry no detail here, but each needs one entry per vertex, so constants
        // are repeated n times.
        mesh->setNormals(std::vector<Vec3>(n, Vec3(0.0f, 0.0f, 1.0f)));
        mesh->setUvs(std::vector<Vec2>(n, Vec2(0.0f)));
        mesh->setColors(colours_);
        mesh->setTriangles(indices_);
        mesh->recalculateBounds();
        return mesh;
    }

private:
    std::vector<Vec3> positions_;
    std::vector<Vec4> colours_;
    std::vector<std::uint32_t> indices_;
};

// A sky from a deep zenith down to a pale horizon, in horizontal bands.
void addSky(ColouredMesh& mesh, BackgroundSet set) {
    const Vec2 h = halfExtent(set);
    const bool portrait = set == BackgroundSet::Portrait;
    const Vec4 zenith = palette::rgb(116, 172, 226);
    const Vec4 middle = palette::kSky;
    const Vec4 horizon = portrait ? palette::kBackgroundTop : palette::mix(palette::kBackgroundTop, palette::kPeach, 0.35f);
    // Fractions of the half height, from bottom to top: with 1.15 the rows lie at -1.15, -0.23,
    // 0.4025 and 1.15. Each stop pairs with the colour at the same index, so both arrays and the
    // loop bound must change together.
    const float stops[] = {-1.0f, -0.2f, 0.35f, 1.0f};
    const Vec4 colours[] = {horizon, palette::mix(horizon, middle, 0.6f), middle, zenith};
    std::uint32_t below[2] = {0, 0};
    for (int i = 0; i < 4; ++i) {
        const float y = stops[i] * h.y;
        const std::uint32_t left = mesh.vertex(Vec2(-h.x, y), 0.0f, colours[i]);
        const std::uint32_t right = mesh.vertex(Vec2(h.x, y), 0.0f, colours[i]);
        // The first row has nothing below it. Each later row closes a band with two triangles,
        // giving 8 vertices and 6 triangles in all.
        if (i > 0) {
            mesh.triangle(below[0], below[1], right);
            mesh.triangle(below[0], right, left);
        }
        below[0] = left;
        below[1] = right;
    }
}

// One soft cloud: a fan whose rim fades to nothing.
void addCloud(ColouredMesh& mesh, Vec2 centre, Vec2 radii, float z) {
    const int segments = 20;
    const Vec4 core = palette::rgb(252, 253, 255, 0.85f);
    const Vec4 rim = palette::rgb(240, 246, 252, 0.0f);
    // Alpha falls from 0.85 here to 0 at the rim, and interpolation across each triangle makes the
    // soft edge. It needs the blended material; an opaque one would show a hard-edged shape.
    const std::uint32_t middle = mesh.vertex(centre, z, core);
    std::uint32_t first = 0;
    std::uint32_t previous = 0;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        // A flatter underside, as clouds have.
        const float lift = std::sin(angle) < 0.0f ? 0.55f : 1.0f;
        // For the cloud at (-0.75, 0.78) with radii (0.42, 0.09) the top reaches y 0.87, but the
        // underside only 0.7305, since 0.09 is cut to 0.0495.
        const Vec2 p = centre + Vec2(std::cos(angle) * radii.x, std::sin(angle) * radii.y * lift);
        const std::uint32_t v = mesh.vertex(p, z, rim);
        // One rim point makes no triangle yet; it is kept so the fan can be closed after the loop.
        if (i == 0) first = v;
        else mesh.triangle(middle, previous, v);
        previous = v;
    }
    // Joins the last rim point, at 342 degrees, back to the first; without it an 18 degree wedge
    // would be missing.
    mesh.triangle(middle, previous, first);
}

void addClouds(ColouredMesh& mesh, BackgroundSet set) {
    // Centre plus radius stays inside halfExtent, so no cloud is cut off by the picture's edge:
    // the rightmost landscape one ends at 2.5 + 0.45 = 2.95 of 3.2.
    const float z = layerDepth(BackgroundLayer::Clouds);
    if (set == BackgroundSet::Portrait) {
        // Stacked up the tall screen.
        addCloud(mesh, Vec2(-0.75f, 0.78f), Vec2(0.42f, 0.09f), z);
        addCloud(mesh, Vec2(0.7f, 0.42f), Vec2(0.36f, 0.08f), z);
        addCloud(mesh, Vec2(-0.55f, 0.02f), Vec2(0.3f, 0.06f), z);
        addCloud(mesh, Vec2(0.45f, -0.3f), Vec2(0.26f, 0.05f), z);
    } else {
        // Strung out along the wide screen.
        addCloud(mesh, Vec2(-2.4f, 0.7f), Vec2(0.55f, 0.1f), z);
        addCloud(mesh, Vec2(-1.1f, 0.45f), Vec2(0.4f, 0.08f), z);
        addCloud(mesh, Vec2(1.2f, 0.75f), Vec2(0.6f, 0.11f), z);
        addCloud(mesh, Vec2(2.5f, 0.35f), Vec2(0.45f, 0.08f), z);
        addCloud(mesh, Vec2(0.1f, 0.2f), Vec2(0.35f, 0.06f), z);
    }
}

// Rolling hills along the bottom: a ridge line made of a few waves, hazy
// at the top and greener at the foot.
void addHills(ColouredMesh& mesh, BackgroundSet set) {
    const Vec2 h = halfExtent(set);
    const float z = layerDepth(BackgroundLayer::Hills);
    const bool portrait = set == BackgroundSet::Portrait;
    const float base = portrait ? -0.55f : -0.45f;    // mean ridge height
    const float swell = portrait ? 0.12f : 0.09f;     // ridge amplitude
    const float waves = portrait ? 2.5f : 5.5f;       // ridges across the picture
    const Vec4 ridge = palette::mix(palette::kGrass, palette::kSky, 0.65f);
    const Vec4 foot = palette::mix(palette::kGrassDark, palette::kSky, 0.4f);
    const int columns = portrait ? 24 : 48;
    std::uint32_t previousTop = 0;
    std::uint32_t previousBottom = 0;
    // The bound is inclusive because 24 strips need 25 pairs of vertices; the portrait pairs then
    // run exactly from x -1.3 to 1.3.
    for (int i = 0; i <= columns; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(columns);
        const float x = -h.x + 2.0f * h.x * t;
        const float phase = t * waves * 2.0f * kPi;
        // The weights add up to 1, so the ridge stays within base plus or minus swell: -0.67 to
        // -0.43 in portrait, -0.54 to -0.36 in landscape. Both lie well above the foot at -1.15,
        // so no strip turns over. The factor 2.3 keeps neighbouring hills from looking alike.
        const float y = base + swell * (0.65f * std::sin(phase) + 0.35f * std::sin(phase * 2.3f + 1.0f));
        const std::uint32_t top = mesh.vertex(Vec2(x, y), z, ridge);
        const std::uint32_t bottom = mesh.vertex(Vec2(x, -h.y), z, foot);
        if (i > 0) {
            mesh.triangle(previousBottom, bottom, top);
            mesh.triangle(previousBottom, top, previousTop);
        }
        previousTop = top;
        previousBottom = bottom;
    }
}

std::shared_ptr<engine::Material> backgroundMaterial(bool soft) {
    auto material = std::make_shared<engine::Material>(soft ? "BackgroundSoft" : "Background", Vec4(1.0f));
    // Unlit, so the scene's lights don't shade the painted colours.
    material->setLit(false);
    material->setTwoSided(true);
    if (soft) material->setBlend(engine::BlendMode::Transparent);
    return material;
}

engine::GameObject* addPicture(engine::SceneBuild& build, engine::GameObject* holder, const char* name,
                               BackgroundSet set, BackgroundLayer layer,
                               const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* picture = build.createObject(name, holder);
    picture->setLayer(engine::layers::kIgnoreRaycast);
    picture->addComponent<engine::MeshFilter>(backgroundMesh(set, layer));
    picture->addComponent<engine::MeshRenderer>(material);
    return picture;
}

}  // namespace

std::shared_ptr<engine::Mesh> backgroundMesh(BackgroundSet set, BackgroundLayer layer) {
    ColouredMesh mesh;
    const bool portrait = set == BackgroundSet::Portrait;
    std::string name = portrait ? "BackgroundPortrait" : "BackgroundLandscape";
    // A value outside the enum adds no vertices, and the mesh is built empty under the bare set
    // name.
    switch (layer) {
    case BackgroundLayer::Sky: addSky(mesh, set); name += "Sky"; break;
    case BackgroundLayer::Clouds: addClouds(mesh, set); name += "Clouds"; break;
    case BackgroundLayer::Hills: addHills(mesh, set); name += "Hills"; break;
    }
    return mesh.build(name);
}

BackgroundPictures addBackgroundPictures(engine::SceneBuild& build, engine::GameObject* holder) {
    // Two materials serve all six objects: sky and hills share the plain one, both cloud layers
    // the soft one. Changing either therefore changes every picture that uses it.
    const auto plain = backgroundMaterial(false);
    const auto soft = backgroundMaterial(true);
    BackgroundPictures p;
    p.tloA = addPicture(build, holder, "tloA", BackgroundSet::Portrait, BackgroundLayer::Sky, plain);
    p.tloB = addPicture(build, holder, "tloB", BackgroundSet::Portrait, BackgroundLayer::Clouds, soft);
    p.tloC = addPicture(build, holder, "tloC", BackgroundSet::Portrait, BackgroundLayer::Hills, plain);
    p.tloHA = addPicture(build, holder, "tloHA", BackgroundSet::Landscape, BackgroundLayer::Sky, plain);
    p.tloHB = addPicture(build, holder, "tloHB", BackgroundSet::Landscape, BackgroundLayer::Clouds, soft);
    p.tloHC = addPicture(build, holder, "tloHC", BackgroundSet::Landscape, BackgroundLayer::Hills, plain);
    return p;
}

}  // namespace game

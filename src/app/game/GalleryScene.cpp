// Building the gallery: camera and light, a gradient backdrop, one turning
// exhibit per template fitted into its grid cell, and its name label.
#include "app/game/GalleryScene.h"

#include "app/game/GalleryLabels.h"
#include "app/game/GalleryLayout.h"
#include "app/game/GalleryTurner.h"
#include "assets/MeshBuilder.h"
#include "assets/Palette.h"
#include "assets/PieceTemplates.h"
#include "engine/AssetRegistry.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshComponents.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;

// The view: 30 degrees down, from the corner between +X and +Z.
constexpr float kPitch = -30.0f;
constexpr float kYaw = 45.0f;
// Shared by the camera's size, the pixel-to-world conversion and the exhibits' scale; the three
// agree only while they all use this one value.
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kDistance = 40.0f;  // camera to the exhibits' plane

// The camera's position and axes in world space with the screen's size, kept so that the other
// builders can turn pixels into world points without the camera object.
struct View {
    Vec3 eye;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
    float width;   // pixels
    float height;
    // A point on the exhibits' plane under a screen pixel.
    Vec3 at(float x, float y, float depth = kDistance) const {
        // Offsets are measured from the screen's centre: on a 1080-pixel-wide screen, x = 640 lies
        // (640 - 540) / 100 = 1 unit to the right. The view is orthographic, so `depth` changes
        // what lies in front of what but not the place on screen.
        return eye + forward * depth + right * ((x - width * 0.5f) / kPixelsPerUnit) +
               up * ((y - height * 0.5f) / kPixelsPerUnit);
    }
};

// Returns the view that the backdrop and the exhibits are placed by, so it has to run before them.
View makeCamera(engine::SceneBuild& build, int width, int height) {
    GameObject* object = build.createObject("Gallery Camera");
    engine::Quat rotation = engine::eulerDegrees(Vec3(kPitch, kYaw, 0.0f));
    object->transform().setLocalRotation(rotation);
    View view{Vec3(0.0f), rotation * engine::kRight, rotation * engine::kUp, rotation * engine::kForward,
              float(width), float(height)};
    // Backing off from the origin along the view direction puts the world origin at the screen's
    // centre, on the exhibits' plane. The axes must be known by then, which is why the eye starts
    // as zero.
    view.eye = -view.forward * kDistance;
    object->transform().setLocalPosition(view.eye);
    auto* camera = object->addComponent<engine::Camera>();
    // Half the screen's height in world units, 9.6 for 1920 pixels. This is what makes `View::at`
    // land on the pixel it is given.
    camera->setOrthographicSize(float(height) * 0.5f / kPixelsPerUnit);
    camera->setNearClip(0.1f);
    // Has to stay beyond the backdrop, which stands 100 units away.
    camera->setFarClip(200.0f);
    camera->clearColor = palette::kGalleryBackground;
    return view;
}

void makeLight(engine::SceneBuild& build) {
    GameObject* object = build.createObject("Gallery Light");
    object->transform().setLocalRotation(engine::lookRotation(glm::normalize(Vec3(0.35f, -1.0f, -0.55f))));
    auto* light = object->addComponent<engine::DirectionalLight>();
    light->intensity = 0.7f;
    light->ambient = Vec3(0.5f);
}

// A soft vertical gradient far behind the exhibits, filling the view.
void makeBackdrop(engine::SceneBuild& build, const View& view) {
    MeshBuilder b;
    const float depth = kDistance + 60.0f;
    // Each corner is pushed one unit, or 100 pixels, past the screen's edge both ways, so the
    // backdrop's border stays out of view.
    Vec3 bl = view.at(0, 0, depth) - view.right - view.up, br = view.at(view.width, 0, depth) + view.right - view.up;
    Vec3 tl = view.at(0, view.height, depth) - view.right + view.up,
         tr = view.at(view.width, view.height, depth) + view.right + view.up;
    const int bands = 12;
    // Each band has one flat colour, taken at its middle: the lowest of the twelve is mixed at
    // 1/24. A band's upper edge uses the same fraction as the next one's lower edge, so no gap
    // opens between them.
    for (int i = 0; i < bands; ++i) {
        float t0 = float(i) / bands, t1 = float(i + 1) / bands;
        Vec4 color = palette::mix(palette::kGalleryBackground, palette::kBackgroundTop, (t0 + t1) * 0.5f);
        b.addQuad(bl + (tl - bl) * t0, br + (tr - br) * t0, br + (tr - br) * t1, bl + (tl - bl) * t1, color, -view.forward);
    }
    GameObject* object = build.createObject("Gallery Backdrop");
    object->addComponent<engine::MeshFilter>(b.build("GalleryBackdrop"));
    auto material = std::make_shared<engine::Material>("GalleryBackdrop", Vec4(1.0f));
    // Unlit, so the light does not alter the gradient's colours.
    material->setLit(false);
    object->addComponent<engine::MeshRenderer>(material);
}

// Exhibits are shown as they start: parts that start hidden (effects, the
// finale look) count for nothing.
void includeMeshes(const GameObject& object, const engine::Mat4& toRoot, engine::Bounds& bounds) {
    // Returning here leaves out the whole branch, including children that are active themselves.
    if (!object.activeSelf()) return;
    if (auto* filter = object.getComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
        const engine::Bounds& b = filter->sharedMesh()->bounds();
        // All eight corners are carried over, since after a rotation any of them may be the
        // outermost. The bits of `i` choose the side on each axis: 5 takes max x, min y, max z.
        for (int i = 0; i < 8; ++i) {
            Vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
            bounds.include(Vec3(toRoot * Vec4(corner, 1.0f)));
        }
    }
    for (const auto& child : object.children()) {
        const engine::Transform& t = child->transform();
        // Scale applies first, then rotation, then translation. Multiplying by the parent's matrix
        // on the left brings each mesh into the space of the object the walk began with.
        engine::Mat4 local = glm::translate(engine::Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                             glm::scale(engine::Mat4(1.0f), t.localScale());
        includeMeshes(*child, toRoot * local, bounds);
    }
}

// The scale that fits an exhibit turning about its centre into a picture
// area seen from 30 degrees above.
float fitScale(const engine::Bounds& b, const engine::Rect& picture) {
    // The width allowed for is the diagonal of the footprint, the widest the exhibit gets while
    // turning. A unit cube is 1.41 across and 0.87 + 0.71 = 1.57 tall as seen. In a 180 x 173
    // pixel picture the limits are about 1.04 and 0.90, so 0.90 is used. The factor 0.82 leaves a
    // margin, and the 0.05 floors prevent division by zero for an exhibit without size.
    Vec3 size = b.size();
    float across = std::max(std::sqrt(size.x * size.x + size.z * size.z), 0.05f);
    const float pitch = glm::radians(-kPitch);
    float tall = std::max(size.y * std::cos(pitch) + across * std::sin(pitch), 0.05f);
    float byWidth = 0.82f * picture.width / kPixelsPerUnit / across;
    float byHeight = 0.82f * picture.height / kPixelsPerUnit / tall;
    return std::min(byWidth, byHeight);
}

// CLICABLEarea has no look of its own: show it with the cabin that floor
// drawing hangs under it.
void dressExhibit(engine::SceneBuild& build, const std::string& name, GameObject& copy) {
    // The added parts become children of the copy, so they turn with it and count in its bounds,
    // provided this runs before the bounds are taken.
    if (name != "CLICABLEarea") return;
    for (const char* part : {"ElevatorPlatform", "ElevatorKlatka"})
        if (auto t = build.assets()->getTemplate(prefabPath(part)))
            build.instantiate(*t.asset, &copy, copy.transform().position());
}

void makeExhibit(engine::SceneBuild& build, const View& view, const GalleryLayout& layout, int index,
                 const std::string& name) {
    // A name without a template leaves its picture area empty; the other cells do not shift, and
    // its label is still made.
    auto found = build.assets()->getTemplate(prefabPath(name));
    if (!found) return;
    engine::Rect picture = layout.picture(index);
    // Two objects are needed: the holder stands at the middle of the picture area and carries the
    // scale and the turner, while the copy is shifted inside it so that the exhibit turns about
    // its middle and not about the template's origin.
    GameObject* holder = build.createObject("Exhibit " + name);
    holder->transform().setLocalPosition(view.at(picture.x + picture.width * 0.5f, picture.y + picture.height * 0.5f));
    GameObject* copy = build.instantiate(*found.asset, holder, holder->transform().position());
    dressExhibit(build, name, *copy);
    engine::Bounds bounds;
    includeMeshes(*copy, engine::Mat4(1.0f), bounds);
    // An exhibit with no visible mesh is treated as a single point at its origin, so centre and
    // size stay defined.
    if (bounds.empty) bounds.include(Vec3(0.0f));
    copy->transform().setLocalPosition(-bounds.center());
    // Scaling the holder also scales the copy's shift, so the exhibit stays centred whatever the
    // factor.
    holder->transform().setLocalScale(Vec3(fitScale(bounds, picture)));
    auto* turner = holder->addComponent<GalleryTurner>();
    // Gives neighbours different starting angles: index 1 starts at 37 degrees, index 10 at 370 -
    // 360 = 10. 37 shares no factor with 360, so the first 360 exhibits all differ.
    turner->angle = float(index * 37 % 360);
}

// Exhibits and labels are given the same item list and layout, so an index means the same cell to
// both. The screen's size is read once, here, and everything is placed for that size.
void buildGallery(engine::SceneBuild& build) {
    const engine::Screen& screen = build.engine()->screen();
    const int width = std::max(screen.width(), 1), height = std::max(screen.height(), 1);
    std::vector<std::string> items = galleryItems();
    GalleryLayout layout = layoutGallery(int(items.size()), width, height);
    View view = makeCamera(build, width, height);
    makeLight(build);
    makeBackdrop(build, view);
    for (int i = 0; i < int(items.size()); ++i) makeExhibit(build, view, layout, i, items[size_t(i)]);
    addGalleryLabels(build, layout, items);
}

}  // namespace

// Only names the scene and lists its build step; no object is made until that step is run.
engine::SceneDefinition galleryScene() { return engine::SceneDefinition{"Gallery", {buildGallery}}; }

}  // namespace game

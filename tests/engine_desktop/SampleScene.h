// The rendering sample's scene, shared by the sample program (which draws it)
// and the screenshot check (which projects the same points to find where to
// look): three lit cubes of different materials, a blended quad that covers
// part of one of them and of the background, and an interface quad. Must not
// open windows: it only fills a world.
#pragma once

#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/RenderList.h"

#include <memory>

namespace engine {
class Engine;
class World;
class Camera;
}  // namespace engine

namespace sample {

// A cube of side 1 centred on the origin: 24 vertices with face normals and
// uvs, 12 triangles, counter-clockwise seen from outside.
std::shared_ptr<engine::Mesh> makeCubeMesh();

inline const engine::Vec4 kBackground{0.1f, 0.15f, 0.2f, 1.0f};
inline const engine::Vec3 kRedCube{-1.3f, 2.2f, -5.0f};    // lit, plain red
inline const engine::Vec3 kGreenCube{1.3f, 2.2f, -5.0f};   // lit, green checker texture
inline const engine::Vec3 kBlueCube{0.0f, -2.0f, -5.0f};   // unlit, plain blue
// The blended quad (white, half transparent) lies in front of the camera's
// position, inside the negative near plane: x 0.6..3.4, y -4..-1.
inline const engine::Vec3 kQuadCentre{2.0f, -2.5f, 2.0f};
inline const engine::Vec2 kQuadSize{2.8f, 3.0f};
// The interface quad, yellow, in pixels from the top-left corner.
inline constexpr float kUiMargin = 20.0f;
inline constexpr float kUiSide = 100.0f;

// Builds the scene in the engine's world and adds the interface quad pass.
void buildSampleScene(engine::Engine& engine);
// Only the world part (the camera is the scene's main camera).
engine::Camera* buildSampleWorld(engine::World& world);

}  // namespace sample

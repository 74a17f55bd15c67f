// The play scene's camera as scene data: the orthographic main camera at the
// world origin, looking down at 45 degrees so that at yaw 0 it views the
// tower from the side of positive x and negative z, with the orbit camera,
// the view fit, the zoom input and the frame pacing on it, and the six
// background pictures hung behind the tower under it. Must not hold play
// rules: it only builds objects.
#pragma once

#include "engine/Math.h"

namespace engine {
class GameObject;
class SceneBuild;
}  // namespace engine

namespace game {

inline constexpr const char* PlayCameraName = "Main Camera";
inline constexpr const char* BackgroundHolderName = "Backgrounds";

// A soft sky blue, seen wherever no picture covers the screen.
inline constexpr engine::Vec4 PlayCameraClearColor{0.63f, 0.80f, 0.93f, 1.0f};

// The camera's rotation at yaw 0.
engine::Quat playCameraRotation();

// Adds the camera (with CameraSize, CameraRotate, PinchZoom and setFPS) and
// under it the background holder (with fitImageToScrean and
// BackgroundPlacement) and its six pictures; answers the camera object.
engine::GameObject* addPlayCamera(engine::SceneBuild& build);

}  // namespace game

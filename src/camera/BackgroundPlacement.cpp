// Background holder placement (see the header).
#include "camera/BackgroundPlacement.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

#include <cmath>

namespace game {

// Hangs the holder on the camera's -z axis and scales it by the orthographic size, again on every
// lateUpdate so that zooming is followed; an unusable size or far clip leaves the last placement.
void BackgroundPlacement::place() {
    const engine::Camera* camera = gameObject()->getComponentInParent<engine::Camera>();
    if (camera == nullptr) return;
    const float size = camera->orthographicSize();
    const float far = camera->farClip();
    if (!std::isfinite(size) || !(size > 0.0f) || !std::isfinite(far) || !(far > 0.0f)) return;
    // A far clip of 20 gives 19; one of 1.5 gives 0.75, since subtracting would leave too little
    // or go negative.
    const float distance = far > 2.0f * InsideFarPlane ? far - InsideFarPlane : far * 0.5f;
    transform().setLocalPosition(engine::Vec3(0.0f, 0.0f, -distance));
    transform().setLocalScale(engine::Vec3(size));
}

}  // namespace game

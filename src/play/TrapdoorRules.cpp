// The trapdoor's swing (see the header).
#include "play/TrapdoorRules.h"

#include <cmath>

namespace game {

// Advances the swing one frame at a time and judges its ends by half-angle sines: -90 degrees
// gives the sine of -45, about -0.707, and 0 gives 0.
float hingeQuaternionZ(float degrees) { return std::sin(degrees * 3.14159265358979f / 360.0f); }

TrapdoorStep swingTrapdoor(TrapdoorSwing& swing, float flapZ, float dt) {
    TrapdoorStep step;
    if (!swing.open) return step;
    if (!swing.taskOpenComplte) {
        if (flapZ > hingeQuaternionZ(TrapdoorOpenAngle)) {
            swing.z -= TrapdoorOpenSpeed * dt;
            step.turned = true;
            flapZ = hingeQuaternionZ(swing.z);
        } else {
            step.soundOff = true;
            swing.taskOpenComplte = true;
        }
    }
    // Closing starts in the frame the opening ends.
    if (swing.taskOpenComplte) {
        // At exactly 0 the flap still turns, so the cycle ends just past 0 and the next swing
        // starts from that small overshoot.
        if (flapZ <= hingeQuaternionZ(0.0f)) {
            swing.z += TrapdoorCloseSpeed * dt;
            step.turned = true;
        } else {
            swing.open = false;
            swing.taskOpenComplte = false;
        }
    }
    return step;
}

}  // namespace game

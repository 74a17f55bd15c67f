// The trapdoor flap's swing as plain rules: once opened it turns about its
// hinge to -90 degrees at 300 degrees per second, then back past 0 at 30
// per second, and the cycle ends. The ends are judged on the z component of
// the flap's rotation quaternion, against those of a -90 and a 0 degree
// turn. The component turns the flap and switches the sound. No engine.
#pragma once

namespace game {

inline constexpr float TrapdoorOpenSpeed = 300.0f;   // degrees per second
inline constexpr float TrapdoorCloseSpeed = 30.0f;   // degrees per second
inline constexpr float TrapdoorOpenAngle = -90.0f;

struct TrapdoorSwing {
    bool open = false;             // a cycle is requested or running
    bool taskOpenComplte = false;  // the opening half is done
    float z = 0.0f;                // the flap's angle about its hinge, degrees
};

struct TrapdoorStep {
    bool turned = false;    // the flap's rotation is now z about its hinge
    bool soundOff = false;  // the opening half ended this frame
};

// The z component of the rotation quaternion of a turn about z.
float hingeQuaternionZ(float degrees);

// One frame of dt seconds of an open trapdoor whose flap's rotation has the
// quaternion z component flapZ. Nothing while not open.
TrapdoorStep swingTrapdoor(TrapdoorSwing& swing, float flapZ, float dt);

}  // namespace game

// The one place that says in which order the play scene's components start
// (and, within a frame, update): each component answers its slot from here
// as its execution order. What each needs first:
//   - the controller before everything, since all reach it through immortal;
//   - the camera's fit before the level start measures pixels per unit and
//     before the orbit camera sets itself up;
//   - the level start (which places the hero and the markers) before the
//     orbit camera, which starts at the hero's floor, and before the tap
//     selection, which marks the first reachable range on the drawn markers;
//   - the hero's own start steps after the level start has placed it (its
//     copy is made during the level start, so it starts a frame later anyway).
// Components without a slot run after these, in the order they were added.
// Plain constants only.
#pragma once

namespace game::start_order {

inline constexpr int Controller = -1000;  // Main
inline constexpr int ScreenFit = -900;    // CameraSize, fitImageToScrean, setFPS
inline constexpr int LevelStart = -800;   // DrawTower
inline constexpr int OrbitCamera = -700;  // CameraRotate, PinchZoom
// Cabins move before the hero, so a riding hero follows its cabin in the
// same frame.
inline constexpr int Machines = -650;     // Elevator, Magnes, Zapadnia
inline constexpr int Hero = -600;         // Hero
// The machine buttons exist before the first range shows or hides them.
inline constexpr int InGameControls = -550;  // ControlPanel
inline constexpr int TapSelection = -500; // SelectCube
// Culling components read the floor window the level start moved this
// frame, so they follow it; merges follow the pieces placed this frame.
inline constexpr int Culling = -100;      // YXZ, FlowerDesapear, combineDesapear
inline constexpr int Combining = -50;     // combineMeshs and its variants

}  // namespace game::start_order

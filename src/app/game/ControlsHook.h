// The test hook "controls": every button shown on screen and not covered by
// another element, with its name (the interface's field name: "Up",
// "Down", "Magnes", "Zapadnia", ...), its rectangle and the picture it
// shows (so an "OFF" face reads as such). Must not change the scene.
#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

namespace hook_json {
struct PageFrame;
}

struct ControlFact {
    std::string name;
    engine::Rect rect;          // pixels, lower-left origin
    std::string image;          // the sprite's asset name, empty when it shows none
    engine::Vec2 tapPoint{0.0f};  // a point on it that a press reaches
};

std::vector<ControlFact> visibleControls(engine::Engine& engine);

// [{"name":"Up","x":10.0,"y":900.0,"w":108.0,"h":108.0,"image":"Prefabs/Buttons/up"}, ...]:
// page units, (x, y) the rectangle's top-left corner.
std::string controlsJson(const std::vector<ControlFact>& controls, const hook_json::PageFrame& page);

void addControlsHook(engine::Engine& engine);

}  // namespace game

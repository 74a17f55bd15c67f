// The test hook "autoplay": the automatic player's next gesture, for hands
// outside the program (the browser test delivers it as real touches). Each
// question moves the player on as its own hands asking would, so only one
// pair of hands may ask. Answers, in page points:
//   {"gesture":"wait"}
//   {"gesture":"tap","x":270.0,"y":480.0}
//   {"gesture":"drag","x":135.0,"y":480.0,"toX":405.0,"toY":480.0,"steps":12}
//   {"gesture":"done","finished":true,"line":"autoplay: level 1 finished yes, ..."}
#pragma once

namespace engine {
class Engine;
}

namespace game::autoplay {

void addAutoplayHook(engine::Engine& engine);

}  // namespace game::autoplay

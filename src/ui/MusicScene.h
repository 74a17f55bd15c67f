// The play scene's music as scene objects: the RandomMusic object with a
// child source per layer (bed, melody, perc, fx), the game's loops as their
// clips, and a mixer whose "Music" group the sources play through, with
// the loud ("volUp") and the silent ("volDown") state. The music starts
// when the scene does. Must not decide when clips play.
#pragma once

namespace engine {
class GameObject;
class SceneBuild;
}  // namespace engine

namespace game {

// Answers the object carrying the RandomMusic.
engine::GameObject* addMusic(engine::SceneBuild& build);

}  // namespace game

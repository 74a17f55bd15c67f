// What the interface shows on screen now, as the rectangles an element
// floating over it (the save notice) must keep clear of: every control (its
// button's whole rectangle and what it draws), every panel and picture, and
// every label's text where its lines stand rather than its box. A layer
// that covers the whole safe area (a background, the dimming cover behind
// a dialog or the level-end panel) is what such an element lies over, so it
// is left out, and so are the floating element's own objects. Must not
// change the interface.
#pragma once

#include "engine/Math.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
class Text;
class FontLibrary;
}  // namespace engine

namespace game {

std::vector<engine::Rect> shownInterfaceRects(const engine::Engine& engine, const engine::GameObject* except);

// Where a label's lines stand inside its rectangle `box` (empty when it
// shows no text).
engine::Rect textExtent(engine::FontLibrary& fonts, const engine::Text& text, const engine::Rect& box);

}  // namespace game

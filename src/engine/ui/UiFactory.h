// Shorthands for building interface trees in code: a canvas, a panel (rect
// and image), a label and a button with its caption. Each answers the new
// object; the caller sets anchors, sizes and colours afterwards. Must not
// decide any screen's layout.
#pragma once

#include "engine/Math.h"

#include <string>

namespace engine {

class GameObject;
class World;

// A root object with a canvas.
GameObject* createCanvas(World& world, const std::string& name, int sortingOrder = 0);
// A child with a rect transform and an image of `color`.
GameObject* createPanel(GameObject& parent, const std::string& name, Vec4 color);
// A child with a rect transform (stretched over the parent) and a text label
// that lets pointers through.
GameObject* createLabel(GameObject& parent, const std::string& name, const std::string& text, int fontSize);
// A panel with a button and a centred caption label as its child.
GameObject* createButton(GameObject& parent, const std::string& name, const std::string& caption, int fontSize,
                         Vec4 color);

}  // namespace engine

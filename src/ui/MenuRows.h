// Small hands the screens' components share to apply a computed layout: the
// screen and safe area a layout is made for, a row of a column (height and
// centre height, the width left to the anchors), a label's font size, an
// element put at a rectangle of the screen whatever its parent, and the
// remapping of scene references when a component is copied. Must not
// compute any layout: the layout rules do.
#pragma once

#include "engine/Component.h"
#include "ui/MenuLayout.h"
#include "ui/ScreenArea.h"

#include <cstdint>

namespace engine {
class GameObject;
class Screen;
}

namespace game::menu_rows {

// Size (0, slot.height) at (0, slot.y) from the parent's centre.
void placeRow(engine::GameObject* element, const ColumnSlot& slot);
// The font size of the element's own label, or else of its first label
// below it (a button's caption).
void setFontSize(engine::GameObject* element, std::int32_t fontSize);
// The screen's size and its safe area in whole pixels (the safe area's
// edges rounded inwards, so a layout inside it never reaches a cut-out).
ScreenArea screenAreaOf(const engine::Screen& screen);
// The element covers `rect` of the screen, whatever its parent's rectangle
// is now (pixels, lower-left origin).
void placeOnScreen(engine::GameObject* element, const WholeRect& rect);

// The object a component sits on, or null.
engine::GameObject* objectOf(const engine::Component* component);

// A reference into the copied tree points at the copy; one outside it
// stays as it is.
inline void remap(engine::GameObject*& object, const engine::CloneMap& map) {
    if (engine::GameObject* copy = map.map(object)) object = copy;
}
template <class T>
void remap(T*& component, const engine::CloneMap& map) {
    if (T* copy = map.mapAs(component)) component = copy;
}

}  // namespace game::menu_rows

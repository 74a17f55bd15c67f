// Base of every visible interface element (images, text labels): a tint and
// whether it catches pointers. The interface system hands each one its
// rectangle on screen, in hierarchy order, and collects the quads it adds.
// Must not know about input or other elements.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderList.h"

#include <vector>

namespace engine {

class FontLibrary;

class Graphic : public Component {
public:
    Vec4 color{1.0f};
    // Pointers over this element are "over a control" and reach the button
    // it belongs to; a purely decorative element can let them through.
    bool raycastTarget = true;

    bool wantsUpdate() const override { return false; }
    // Adds the quads that draw this element inside `rect` (screen pixels).
    virtual void appendQuads(const Rect& rect, FontLibrary& fonts, std::vector<UiQuad>& out) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine

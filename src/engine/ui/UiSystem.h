// The interface system of one engine: finds the elements of every enabled
// canvas with their rectangles on screen, answers whether a point is over a
// control (the core input's hook), turns touches and clicks that begin and
// end on one button into presses, and adds the interface to each frame's
// render list. Install it once at start (canvases already in the world are
// picked up then). Must not know any particular screen: the game's
// components build those.
#pragma once

#include "engine/Ids.h"
#include "engine/Math.h"
#include "engine/RenderList.h"
#include "engine/ui/FontLibrary.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Engine;
class GameObject;
class Graphic;

struct UiElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Rect rect;  // screen pixels
};

class UiSystem : public std::enable_shared_from_this<UiSystem> {
public:
    // Makes the engine's interface system (or answers the one it has) and
    // connects it to the engine's input, frame and drawing.
    static UiSystem& install(Engine& engine, FontLoader fontLoader = loadFontFile);
    // The engine's interface system; null when none was installed.
    static UiSystem* of(const Engine* engine);

    UiSystem(Engine& engine, FontLoader fontLoader);

    FontLibrary& fonts() { return fonts_; }

    // Every enabled graphic under an active, enabled canvas, in drawing
    // order (later ones on top).
    std::vector<UiElement> elements() const;
    // Whether a pointer at `point` is over a control (an element that
    // catches pointers).
    bool isOverControl(Vec2 point) const;
    // The button a press at `point` would reach: the one the topmost
    // pointer-catching element belongs to, when that button takes presses.
    Button* buttonAt(Vec2 point) const;

    // Per frame (the engine calls these through its hooks).
    void processPresses();
    void appendDrawing(RenderList& list);

    // Canvas side.
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);

private:
    struct PressStart {
        ObjectId object = kNoObject;
        Button* button = nullptr;
    };
    struct CanvasEntry {
        Canvas* canvas;
        std::uint64_t order;
    };
    // A pointer went down / came up; key -1 is the mouse, others fingers.
    void pointerDown(int key, Vec2 point);
    void pointerUp(int key, Vec2 point);
    void processMouse();
    // The button still alive and on the same object it was pressed on.
    Button* stillThere(const PressStart& start) const;
    std::vector<CanvasEntry> canvasesInOrder() const;
    void collect(GameObject& object, const Rect& parent, std::vector<UiElement>& out) const;

    Engine& engine_;
    FontLibrary fonts_;
    std::vector<CanvasEntry> canvases_;
    std::uint64_t nextOrder_ = 0;
    std::map<int, PressStart> pressed_;
};

}  // namespace engine

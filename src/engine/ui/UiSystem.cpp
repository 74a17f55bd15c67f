// Element gathering, hit tests, presses and drawing of the interface. Every
// answer is computed from the current hierarchy, so a control moved or
// hidden in one frame is hit-tested accordingly in the same frame. Must not
// run press handlers anywhere but in processPresses (before the components'
// updates of the frame).
#include "engine/ui/UiSystem.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kMouseKey = -1;
}

UiSystem& UiSystem::install(Engine& engine, FontLoader fontLoader) {
    if (UiSystem* existing = engine.service<UiSystem>()) return *existing;
    auto ui = std::make_shared<UiSystem>(engine, std::move(fontLoader));
    UiSystem* raw = ui.get();
    engine.setService<UiSystem>(ui);
    engine.input().setUiHitTest([raw](Vec2 point) { return raw->isOverControl(point); });
    engine.addBeforeUpdateHook([raw] { raw->processPresses(); });
    engine.addOverlayPass([raw](RenderList& list) { raw->appendDrawing(list); });
    // Canvases enabled before the system existed could not register.
    for (const auto& root : engine.world().roots())
        for (Canvas* canvas : root->getComponentsInChildren<Canvas>())
            if (canvas->isActiveAndEnabled()) canvas->onEnable();
    return *raw;
}

UiSystem* UiSystem::of(const Engine* engine) { return engine != nullptr ? engine->service<UiSystem>() : nullptr; }

UiSystem::UiSystem(Engine& engine, FontLoader fontLoader) : engine_(engine), fonts_(std::move(fontLoader)) {}

void UiSystem::addCanvas(Canvas* canvas) {
    for (const CanvasEntry& entry : canvases_)
        if (entry.canvas == canvas) return;
    canvases_.push_back(CanvasEntry{canvas, nextOrder_++});
}

void UiSystem::removeCanvas(Canvas* canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [canvas](const CanvasEntry& e) { return e.canvas == canvas; }),
                    canvases_.end());
}

std::vector<UiSystem::CanvasEntry> UiSystem::canvasesInOrder() const {
    std::vector<CanvasEntry> order;
    for (const CanvasEntry& entry : canvases_) {
        if (!entry.canvas->isActiveAndEnabled()) continue;
        // A canvas inside another one is drawn as part of the outer one.
        const GameObject* parent = entry.canvas->gameObject()->parent();
        const Canvas* outer = parent != nullptr ? parent->getComponentInParent<Canvas>() : nullptr;
        if (outer != nullptr && outer->isActiveAndEnabled()) continue;
        order.push_back(entry);
    }
    std::stable_sort(order.begin(), order.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.order < b.order;
    });
    return order;
}

void UiSystem::collect(GameObject& object, const Rect& parent, std::vector<UiElement>& out) const {
    if (!object.activeSelf()) return;
    Rect rect = parent;
    if (object.getComponent<Canvas>() != nullptr) {
        rect = Rect{0.0f, 0.0f, float(engine_.screen().width()), float(engine_.screen().height())};
    } else if (const auto* own = object.getComponent<RectTransform>()) {
        rect = placeInParent(own->layout, parent);
    }
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->enabled()) out.push_back(UiElement{&object, graphic, rect});
    }
    for (const auto& child : object.children()) collect(*child, rect, out);
}

std::vector<UiElement> UiSystem::elements() const {
    std::vector<UiElement> out;
    for (const CanvasEntry& entry : canvasesInOrder()) collect(*entry.canvas->gameObject(), Rect{}, out);
    return out;
}

bool UiSystem::isOverControl(Vec2 point) const {
    for (const UiElement& e : elements())
        if (e.graphic->raycastTarget && e.rect.contains(point)) return true;
    return false;
}

Button* UiSystem::buttonAt(Vec2 point) const {
    const std::vector<UiElement> all = elements();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->rect.contains(point)) continue;
        // The topmost element takes the pointer, whether or not it is part
        // of a button: a panel over a button shields it.
        Button* button = it->object->getComponentInParent<Button>();
        return button != nullptr && button->acceptsPress() ? button : nullptr;
    }
    return nullptr;
}

void UiSystem::pointerDown(int key, Vec2 point) {
    Button* button = buttonAt(point);
    if (button == nullptr) {
        pressed_.erase(key);
        return;
    }
    pressed_[key] = PressStart{button->gameObject()->id(), button};
}

void UiSystem::pointerUp(int key, Vec2 point) {
    auto it = pressed_.find(key);
    if (it == pressed_.end()) return;
    Button* started = stillThere(it->second);
    pressed_.erase(it);
    if (started != nullptr && buttonAt(point) == started) started->press();
}

Button* UiSystem::stillThere(const PressStart& start) const {
    GameObject* object = engine_.world().find(start.object);
    if (object == nullptr) return nullptr;
    for (const auto& component : object->components())
        if (component.get() == start.button) return start.button;
    return nullptr;
}

void UiSystem::processPresses() {
    const Input& input = engine_.input();
    for (const Touch& touch : input.touches()) {
        if (touch.phase == TouchPhase::Began) pointerDown(touch.fingerId, touch.position);
        else if (touch.phase == TouchPhase::Ended) pointerUp(touch.fingerId, touch.position);
        else if (touch.phase == TouchPhase::Canceled) pressed_.erase(touch.fingerId);
    }
    processMouse();
}

void UiSystem::processMouse() {
    const Input& input = engine_.input();
    // Backends that turn the left button into finger 0 send both; the touch
    // already counted, so the mouse only counts in frames without touches.
    if (input.touchCount() > 0) {
        pressed_.erase(kMouseKey);
        return;
    }
    if (input.mousePressedThisFrame(MouseButton::Left)) pointerDown(kMouseKey, input.mousePosition());
    if (input.mouseReleasedThisFrame(MouseButton::Left)) pointerUp(kMouseKey, input.mousePosition());
}

void UiSystem::appendDrawing(RenderList& list) {
    for (const UiElement& e : elements()) e.graphic->appendQuads(e.rect, fonts_, list.uiQuads);
}

}  // namespace engine

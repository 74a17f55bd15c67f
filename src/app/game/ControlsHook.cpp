// Listing the buttons a player can press now (see the header).
#include "app/game/ControlsHook.h"

#include "app/game/HookJson.h"
#include "assets/ButtonImages.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TestHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "play/Main.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// The controller's own names for the buttons it was handed; otherwise the
// object's name without the copy's suffix.
std::string nameOf(engine::Engine& engine, const engine::GameObject& button) {
    // With no controller alive there are no named handles to compare, so the object's own name is
    // used.
    if (const Main* main = Main::immortal) {
        const std::array<std::pair<SceneHandle, const char*>, 5> named{{
            {main->magnes, "Magnes"}, {main->up, "Up"}, {main->down, "Down"},
            {main->zapadnia, "Zapadnia"}, {main->btninGameHINT, "Hint"},
        }};
        // The match is on the object itself, not on its text. A field that holds no object yet is
        // skipped before its handle is looked up, and a button that matches none of the five
        // fields falls through to the object name.
        for (const auto& [handle, name] : named)
            if (handle != NoSceneObject && sceneObject(&engine, handle) == &button) return name;
    }
    std::string name = button.name();
    for (const char* suffix : {"(Clone)", " (Clone)"}) {
        const std::string s(suffix);
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
            name.erase(name.size() - s.size());
    }
    return name;
}

// The picture's asset name ("Prefabs/Buttons/OFFup", as the rules load it)
// when it is a button picture, else the sprite's own name.
std::string imageOf(engine::Engine& engine, const engine::GameObject& button) {
    // The button's own picture wins; a picture further down is asked for only when the button's
    // object carries none. With neither, or with no sprite set, the result is an empty string.
    const engine::Image* image = button.getComponent<engine::Image>();
    if (image == nullptr) image = button.getComponentInChildren<engine::Image>();
    if (image == nullptr || !image->sprite) return std::string();
    const std::string asset = buttonPath(image->sprite->name);
    // A matching name is not enough: the registered sprite must be the very one on show. A sprite
    // that merely shares its name with a button picture is therefore reported by its own name. The
    // `hasSprite` test comes first so that `getSprite` is asked only for a registered path.
    if (engine.assets().hasSprite(asset) && engine.assets().getSprite(asset).asset == image->sprite) return asset;
    return image->sprite->name;
}

// The button whose element is topmost at p (what a pointer there meets).
const engine::Button* topButtonAt(const std::vector<engine::UiElement>& elements, engine::Vec2 p) {
    // Walks from the back because the last element is taken as the topmost. The first raycast
    // target under p settles the answer even when it belongs to no button: a plain panel over a
    // button yields null, so the button reads as covered. Elements that are not raycast targets
    // are passed through.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->graphic->raycastTarget && it->rect.contains(p)) return it->object->getComponentInParent<engine::Button>();
    return nullptr;
}

// A point of the rectangle where this very button is on top: not covered.
bool reachablePoint(const std::vector<engine::UiElement>& elements, const engine::Button& button,
                    const engine::Rect& rect, engine::Vec2& point) {
    // Tries nine points, the centre first, so the tap point is the centre whenever that is free.
    // For x = 100 and width = 200 the columns tried are 200, 160 and 240. A button that shows only
    // between or outside these points counts as covered.
    for (float fy : {0.5f, 0.3f, 0.7f})
        for (float fx : {0.5f, 0.3f, 0.7f}) {
            const engine::Vec2 p(rect.x + rect.width * fx, rect.y + rect.height * fy);
            // A label or picture inside the button resolves to the button through its parents, so
            // a button's own parts do not cover it.
            if (topButtonAt(elements, p) == &button) {
                point = p;
                return true;
            }
        }
    // `point` is left as it was when no sample reaches the button.
    return false;
}

}  // namespace

// Builds the list from one snapshot of the interface elements, which serves both to find the
// buttons and to test what covers them. The facts come out in the order in which each button's
// first element appears in that snapshot.
std::vector<ControlFact> visibleControls(engine::Engine& engine) {
    std::vector<ControlFact> out;
    const engine::UiSystem* ui = engine::UiSystem::of(&engine);
    if (ui == nullptr) return out;
    const std::vector<engine::UiElement> elements = ui->elements();
    std::vector<const engine::Button*> seen;
    for (const engine::UiElement& element : elements) {
        const engine::Button* button = element.object->getComponentInParent<engine::Button>();
        if (button == nullptr) continue;
        // A button with a picture and a label gives several elements; only the first of them leads
        // to a fact. The button is noted as seen before the size and cover tests, so one that
        // fails them is not tested again.
        if (std::find(seen.begin(), seen.end(), button) != seen.end()) continue;
        seen.push_back(button);
        ControlFact fact;
        // The rectangle is that of the button's object, not of the element that led here, which
        // may be a smaller child.
        fact.rect = engine::screenRectOf(*button->gameObject());
        if (fact.rect.width <= 0.0f || fact.rect.height <= 0.0f) continue;
        if (!reachablePoint(elements, *button, fact.rect, fact.tapPoint)) continue;
        fact.name = nameOf(engine, *button->gameObject());
        fact.image = imageOf(engine, *button->gameObject());
        out.push_back(std::move(fact));
    }
    return out;
}

// An empty list gives "[]". Positions go through `page.point` and sizes through `page.length`, so
// both come out in the same page units.
std::string controlsJson(const std::vector<ControlFact>& controls, const hook_json::PageFrame& page) {
    using namespace hook_json;
    std::string text = "[";
    for (const ControlFact& c : controls) {
        // The rectangle's top-left corner is its lower-left one's height up.
        const engine::Vec2 corner = page.point(engine::Vec2(c.rect.x, c.rect.y + c.rect.height));
        // The text starts as "[", so a length above 1 means an entry is already written and a
        // comma is due.
        if (text.size() > 1) text += ",";
        text += "{\"name\":" + quoted(c.name) + ",\"x\":" + number(corner.x) + ",\"y\":" + number(corner.y) +
                ",\"w\":" + number(page.length(c.rect.width)) + ",\"h\":" + number(page.length(c.rect.height)) +
                ",\"image\":" + quoted(c.image) + "}";
    }
    return text + "]";
}

void addControlsHook(engine::Engine& engine) {
    engine::Engine* e = &engine;
    // The hook keeps a bare pointer to the engine, so it must not be called after the engine is
    // gone. The list and the page frame are made anew on each call, so they follow the current
    // scene and screen height.
    engine::TestHooks::of(engine).add("controls", [e] {
        const engine::TestHooks& hooks = engine::TestHooks::of(*e);
        return controlsJson(visibleControls(*e), hook_json::PageFrame::of(hooks, float(e->screen().height())));
    });
}

}  // namespace game

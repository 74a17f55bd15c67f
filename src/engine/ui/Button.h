// A pressable control: press handlers that run when a touch or click begins
// and ends on the button (the interface system decides that), and an
// interactable switch. Handlers given as plain functions belong to this
// button only; handlers bound to a component follow template copies to the
// copy's own component, as a template's wiring should. Must not test
// pointers itself.
#pragma once

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace engine {

class Button : public ComponentOf<Button> {
public:
    Button() = default;
    Button(const Button& other);

    bool interactable = true;

    bool wantsUpdate() const override { return false; }
    void remapReferences(const CloneMap& map) override;

    void onPress(std::function<void()> handler);
    // Calls target.method() on press; on a copy of the template, the copy of
    // `target` (or `target` itself when it lies outside the template).
    template <class T>
    void onPress(T& target, void (T::*method)()) {
        handlers_.push_back(Handler{{}, &target, [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    }
    void clearPressHandlers();
    std::size_t pressHandlerCount() const { return handlers_.size(); }

    // Whether a press would be taken now: interactable, enabled and active.
    bool acceptsPress() const;
    // Runs every handler once, in the order they were added; nothing when
    // the button does not accept presses. A handler may change the handlers.
    void press();

private:
    // Either a plain function or a call on a bound component.
    struct Handler {
        std::function<void()> plain;
        Component* target = nullptr;
        std::function<void(Component&)> call;
    };
    std::vector<Handler> handlers_;
};

}  // namespace engine

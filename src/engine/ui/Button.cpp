// Press handlers of a button. Must not run handlers for a button that is
// switched off: the interface system asks acceptsPress() first, and press()
// checks again for direct callers.
#include "engine/ui/Button.h"

#include "engine/GameObject.h"

namespace engine {

Button::Button(const Button& other) : ComponentOf<Button>(other), interactable(other.interactable) {
    for (const Handler& handler : other.handlers_)
        if (handler.target != nullptr) handlers_.push_back(handler);
}

void Button::remapReferences(const CloneMap& map) {
    for (Handler& handler : handlers_)
        if (Component* copy = handler.target != nullptr ? map.map(handler.target) : nullptr) handler.target = copy;
}

void Button::onPress(std::function<void()> handler) {
    if (handler) handlers_.push_back(Handler{std::move(handler), nullptr, {}});
}

void Button::clearPressHandlers() { handlers_.clear(); }

bool Button::acceptsPress() const { return interactable && gameObject() != nullptr && isActiveAndEnabled(); }

void Button::press() {
    if (!acceptsPress()) return;
    // Copies, so a handler that rewires this button cannot pull the list
    // from under the loop.
    const std::vector<Handler> handlers = handlers_;
    for (const Handler& handler : handlers) {
        if (handler.target != nullptr) handler.call(*handler.target);
        else handler.plain();
    }
}

}  // namespace engine

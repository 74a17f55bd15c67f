// Building blocks for interface trees. Must not attach press handlers.
#include "engine/ui/UiFactory.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Builds small object trees by creating an object, adding its components and returning it for the
// caller to adjust. A button is composed from the other helpers: a panel that also carries the
// button component, with a label as its child.
GameObject* createCanvas(World& world, const std::string& name, int sortingOrder) {
    GameObject* object = world.createObject(name);
    object->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

GameObject* createPanel(GameObject& parent, const std::string& name, Vec4 color) {
    GameObject* object = parent.createChild(name);
    object->addComponent<RectTransform>();
    object->addComponent<Image>()->color = color;
    return object;
}

GameObject* createLabel(GameObject& parent, const std::string& name, const std::string& text, int fontSize) {
    GameObject* object = parent.createChild(name);
    object->addComponent<RectTransform>()->stretchToParent();
    auto* label = object->addComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    // UiSystem's hit tests skip this graphic, so a label lying over another control does not take
    // its press.
    label->raycastTarget = false;
    return object;
}

GameObject* createButton(GameObject& parent, const std::string& name, const std::string& caption, int fontSize,
                         Vec4 color) {
    // The panel's image and the button share one object, so a hit on the image leads
    // UiSystem::buttonAt to the button.
    GameObject* object = createPanel(parent, name, color);
    object->addComponent<Button>();
    createLabel(*object, "Caption", caption, fontSize);
    return object;
}

}  // namespace engine

// Template copies for the level builder (see the header).
#include "construction/BareCopies.h"

#include <vector>

#include "construction/YXZ.h"
#include "engine/MeshComponents.h"

namespace game {

// Reduces copied objects to their meshes and makes sure an object has a cell component.
// stripToMesh removes a YXZ as well, so cellComponentOf has to be called after it on the same
// object.
void stripToMesh(engine::GameObject& object) {
    std::vector<engine::Component*> doomed;
    for (const auto& c : object.components())
        if (dynamic_cast<engine::MeshFilter*>(c.get()) == nullptr &&
            dynamic_cast<engine::MeshRenderer*>(c.get()) == nullptr)
            doomed.push_back(c.get());
    // Removal waits until the scan ends, as it would change the list being walked.
    for (engine::Component* c : doomed) object.removeComponent(c);
    for (const auto& child : object.children()) stripToMesh(*child);
}

YXZ& cellComponentOf(engine::GameObject& object) {
    if (YXZ* own = object.getComponent<YXZ>()) return *own;
    return *object.addComponent<YXZ>();
}

}  // namespace game

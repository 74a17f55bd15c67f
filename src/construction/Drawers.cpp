// Drawer switching (see the header).
#include "construction/Drawers.h"

#include "engine/GameObject.h"
#include "engine/MeshComponents.h"

namespace game {

bool setDrawing(engine::GameObject& object, engine::MeshRenderer* own, bool on) {
    // A null own leaves just the drawers found through the object to switch; a drawer already in
    // the wanted state gets no setEnabled call.
    if (own != nullptr && own->enabled() != on) own->setEnabled(on);
    for (engine::MeshRenderer* drawer : object.getComponentsInChildren<engine::MeshRenderer>(true))
        if (drawer->enabled() != on) drawer->setEnabled(on);
    return on;
}

}  // namespace game

// The cell component on the templates (see the header).
#include "construction/CellComponents.h"

#include "assets/PieceTemplates.h"
#include "construction/YXZ.h"
#include "engine/AssetRegistry.h"

namespace game {

// Puts a cell component on the piece templates, so that copies made afterwards have one.
// addCellComponents walks the template names and leaves out the three that carriesCellComponent
// refuses.
bool carriesCellComponent(std::string_view name) {
    return name != "StartGround" && name != "ENDflatGround" && name != "HorizontalPlatform";
}

void addCellComponents(engine::AssetRegistry& assets) {
    for (const std::string& name : pieceTemplateNames()) {
        if (!carriesCellComponent(name)) continue;
        auto found = assets.getTemplate(prefabPath(name));
        // A template that isn't found is passed over, and one that already has the component is
        // left alone, so a second run adds nothing.
        if (found && found->getComponent<YXZ>() == nullptr) found->addComponent<YXZ>();
    }
}

}  // namespace game

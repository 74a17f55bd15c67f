// Opening a link for a screen (see the header).
#include "ui/OpenLink.h"

#include "engine/platform/Platform.h"

#include <iostream>

namespace game {

bool openLinkAndForget(engine::Engine* engine, const std::string& link) {
    engine::Platform* platform = engine::Platform::of(engine);
    if (platform == nullptr) return false;
    const engine::LinkResult result = platform->openLink(link);
    if (!result.ok()) std::cerr << "tower: could not open " << link << ": " << result.message << "\n";
    return result.ok();
}

}  // namespace game

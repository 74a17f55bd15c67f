// Opening links from the web backend: a new browser tab through
// window.open, never the game's own page. Must not open anything that
// isOpenableLink() refuses.
#pragma once

#include "engine/backend/LinkOpener.h"

namespace engine {

class WebLinks : public LinkOpener {
public:
    // False when the link is refused or the browser blocked the new tab.
    bool openLink(const std::string& link) override;
};

}  // namespace engine

// Opening a link in the system browser or store. Backends pass the address as
// one argument (never through a shell). Must not accept anything but http,
// https and market links: isOpenableLink() is the one check every backend uses.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// http:// https:// or market:// followed by at least one character, with no
// control characters or spaces.
bool isOpenableLink(std::string_view link);

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False when the link is refused or could not be handed over.
    virtual bool openLink(const std::string& link) = 0;
};

}  // namespace engine

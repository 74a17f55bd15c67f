// window.open for the web backend's links (see WebLinks.h).
#include "engine/backend/web/WebLinks.h"

#include <emscripten/emscripten.h>

namespace {

// The new tab must not reach back into the game through window.opener.
EM_JS(int, tower_web_open_link, (const char* linkPointer), {
    var opened = window.open(UTF8ToString(linkPointer), '_blank');
    if (!opened) return 0;
    try { opened.opener = null; } catch (error) {}
    return 1;
});

}  // namespace

namespace engine {

bool WebLinks::openLink(const std::string& link) {
    if (!isOpenableLink(link)) return false;
    return tower_web_open_link(link.c_str()) != 0;
}

}  // namespace engine

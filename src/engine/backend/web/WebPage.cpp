// Calls from the web backend into its page (see WebPage.h).
#include "engine/backend/web/WebPage.h"

#include <emscripten/emscripten.h>

namespace {

// Forwards the first-frame signal and player messages from C++ to handlers on the page's Module,
// looked up at each call, so the page may set them late or omit them.
EM_JS(void, tower_web_first_frame, (), {
    if (typeof Module.onFirstFrame === 'function') Module.onFirstFrame();
});

// Both strings are copied out of C++ memory first; without a page handler, any severity but
// 'error' is logged as a warning.
EM_JS(void, tower_web_report, (const char* severityPointer, const char* messagePointer), {
    var severity = UTF8ToString(severityPointer);
    var message = UTF8ToString(messagePointer);
    if (typeof Module.onBackendMessage === 'function') Module.onBackendMessage(severity, message);
    else if (severity === 'error') console.error(message);
    else console.warn(message);
});

}  // namespace

namespace engine {

void reportFirstFrame() { tower_web_first_frame(); }

void reportToPage(const char* severity, const char* message) { tower_web_report(severity, message); }

}  // namespace engine

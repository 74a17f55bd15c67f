// WebGL2 context creation of the web backend (see WebGlContext.h).
#include "engine/backend/web/WebGlContext.h"

namespace engine {

WebGlContext::WebGlContext(const std::string& canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas: the page behind it must never show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    handle_ = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    if (handle_ > 0) emscripten_webgl_make_context_current(handle_);
}

WebGlContext::~WebGlContext() {
    if (handle_ > 0) emscripten_webgl_destroy_context(handle_);
}

bool WebGlContext::lost() const { return handle_ > 0 && emscripten_is_webgl_context_lost(handle_); }

}  // namespace engine

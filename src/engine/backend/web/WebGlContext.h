// The WebGL2 context on the page's canvas, made current for the OpenGL ES 3
// calls of the renderer (Emscripten maps GLES 3 onto WebGL2). Must not draw.
#pragma once

#include <emscripten/html5_webgl.h>

#include <string>

namespace engine {

class WebGlContext {
public:
    // Creates the context and makes it current; see ok().
    explicit WebGlContext(const std::string& canvasSelector);
    ~WebGlContext();
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    // False when the browser has no WebGL2 (or refused it).
    bool ok() const { return handle_ > 0; }
    // True after the browser took the context away (GPU reset, tab evicted).
    bool lost() const;

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle_ = 0;
};

}  // namespace engine

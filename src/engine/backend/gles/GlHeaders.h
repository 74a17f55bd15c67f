// The one place that includes the OpenGL ES 3.0 API. The same calls serve a
// desktop GLES 3 / GL 3.3 context (through libGLESv2) and WebGL2 (Emscripten
// maps GLES 3 onto it). Must not include anything beyond GLES 3.0: WebGL2
// offers no more.
#pragma once

#include <GLES3/gl3.h>

// The shader texts. Lighting is one directional light plus ambient; unlit
// materials show their colour as it is; untextured ones skip the fetch. Must not use anything GLSL ES 3.00
// lacks (no dynamic loops over lights, no double precision).
#include "engine/backend/gles/ShaderSources.h"

namespace engine {

namespace {

std::string header(GlslDialect dialect) {
    return dialect == GlslDialect::Es300 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

}  // namespace

std::string worldVertexShader(GlslDialect dialect) {
    return header(dialect) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";
}

std::string worldFragmentShader(GlslDialect dialect, WorldShading shading) {
    // The variant is fixed when the program is built, not chosen by a
    // uniform: a software rasteriser runs both sides of a branch for every
    // fragment, and a white stand-in texture still costs a fetch per pixel.
    return header(dialect) + "#define LIT " + (shading.lit ? "1" : "0") + "\n#define TEXTURED " +
           (shading.textured ? "1" : "0") + R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
#if TEXTURED
uniform sampler2D uTexture;
#endif
#if LIT
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
#if LIT
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    float facing = max(dot(normal, -uLightDirection), 0.0);
    base.rgb *= uAmbient + uLightColor * facing;
#endif
    fragColor = base;
}
)";
}

std::string silhouetteFragmentShader(GlslDialect dialect) {
    return header(dialect) + R"(
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";
}

std::string uiVertexShader(GlslDialect dialect) {
    return header(dialect) + R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";
}

std::string uiFragmentShader(GlslDialect dialect) {
    return header(dialect) + R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";
}

}  // namespace engine

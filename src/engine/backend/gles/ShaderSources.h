// GLSL sources of the world, silhouette and interface passes, written once
// in the subset that GLSL ES 3.00 and GLSL 3.30 core share; only the first
// line differs.
// Must not hold GL objects.
#pragma once

#include <string>

namespace engine {

enum class GlslDialect {
    Es300,    // OpenGL ES 3.0 and WebGL2
    Core330,  // desktop OpenGL 3.3 core profile
};

// Vertex attribute locations shared by the shaders and the buffer layouts.
namespace attribute {
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv = 2;
inline constexpr unsigned kColor = 3;
inline constexpr unsigned kModelColumn0 = 4;   // four columns: 4..7
inline constexpr unsigned kNormalColumn0 = 8;  // three columns: 8..10
}  // namespace attribute

// What a world material needs from its fragment shader; each combination is
// a program of its own.
struct WorldShading {
    bool lit = true;
    bool textured = true;
};

std::string worldVertexShader(GlslDialect dialect);
std::string worldFragmentShader(GlslDialect dialect, WorldShading shading);
// The silhouette pass: the world vertex shader's positions in one flat colour.
std::string silhouetteFragmentShader(GlslDialect dialect);
std::string uiVertexShader(GlslDialect dialect);
std::string uiFragmentShader(GlslDialect dialect);

}  // namespace engine

// Shader compile and link with the driver's log on failure. Must not keep
// state between calls.
#include "engine/backend/gles/GlProgram.h"

#include <cstdio>
#include <vector>

namespace engine {

namespace {

// Turns a pair of GLSL sources into one linked program, which the caller then owns. buildProgram
// sends both stages through compile and links the results; a failure at either step prints the
// driver's log under the label and yields 0, with the GL objects made on the way deleted. Needs a
// current GL context.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero and is 0 when there is no log, so one
    // zeroed char is the least that still reads as an empty string.
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const std::string& source, const char* label) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    std::fprintf(stderr, "renderer: %s %s shader does not compile: %s\n", label,
                 stage == GL_VERTEX_SHADER ? "vertex" : "fragment", shaderLog(shader).c_str());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint buildProgram(const std::string& vertexSource, const std::string& fragmentSource, const char* label) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, label);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, label);
    // Tested only after both stages were compiled, so one build reports the errors of both.
    // glDeleteShader ignores 0, so the failed stage needs no case of its own.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    std::fprintf(stderr, "renderer: %s program does not link: %s\n", label, programLog(program).c_str());
    glDeleteProgram(program);
    return 0;
}

}  // namespace engine

// Shader compilation and linking.
#include "platform/sdl/gl_program.h"

#include <algorithm>
#include <vector>

namespace sky::gl {
namespace {

// One source for both: the version line of the context in use (desktop 3.3 core, or OpenGL ES
// 3.0 in the browser); the precision lines are what GLES 3 needs and desktop ignores.
std::string Header() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es =
        version && std::string_view(version).find("OpenGL ES") != std::string_view::npos;
    return std::string(es ? "#version 300 es\n" : "#version 330 core\n") +
           "precision highp float;\n"
           "precision highp sampler2DShadow;\n";
}

GLuint Compile(GLenum kind, std::string_view body) {
    const std::string text = Header() + std::string(body);
    const char* src = text.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    return shader;
}

// The compiler's message for a shader that failed, else empty.
std::string CompileError(GLuint shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 0)) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

// One wait for the GL per program (the link status): a driver that compiles elsewhere (a
// browser's GPU process) then runs both compiles and the link without a round trip between them.
// The compile messages are asked for only when the link failed.
bool Program::Build(std::string_view vertexBody, std::string_view fragmentBody,
                    std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = CompileError(vs);
        if (error.empty()) error = CompileError(fs);
        if (error.empty()) {
            char log[1024] = {};
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            error = log;
        }
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    return ok != 0;
}

GLint Program::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace sky::gl

// A linked shader program and its uniform locations by name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/gl.h"
#include "platform/sdl/gl_math.h"

namespace sky::gl {

class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Bodies without a version line: the same text builds for desktop core and GLES 3.
    bool Build(std::string_view vertexBody, std::string_view fragmentBody, std::string& error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);

    void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
    void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
    void Set(const char* name, Vec2 v) { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, Vec3 v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, Color c) { glUniform4f(Uniform(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Mat4& m) {
        glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.m);
    }

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace sky::gl

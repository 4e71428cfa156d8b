#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/Gl.h"

namespace lf::gl {

/// GLSL targets: the same sources compile as desktop GL 3.3 core and as GLES 3.0, with the
/// `#version` line (and the GLES precision defaults) chosen per target.
enum class GlslTarget { Gl33, Gles3 };

/// The lines placed before every shader source for `target`.
std::string ShaderPrefix(GlslTarget target);

/// A linked vertex + fragment program with cached uniform locations.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; `defines` become `#define NAME` lines. Throws std::runtime_error
    /// with the compiler's log on failure.
    void Build(GlslTarget target, std::string_view name, std::string_view vertex, std::string_view fragment,
               const std::vector<std::string>& defines = {});
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    /// Location of a uniform (-1 when the compiler dropped it).
    GLint Uniform(const char* name);

    void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
    void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
    void Set(const char* name, const glm::vec2& v) { glUniform2fv(Uniform(name), 1, &v[0]); }
    void Set(const char* name, const glm::vec3& v) { glUniform3fv(Uniform(name), 1, &v[0]); }
    void Set(const char* name, const glm::vec4& v) { glUniform4fv(Uniform(name), 1, &v[0]); }
    void Set(const char* name, const glm::mat3& m) {
        glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, &m[0][0]);
    }
    void Set(const char* name, const glm::mat4& m) {
        glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]);
    }

private:
    GLuint id_ = 0;
    uint64_t context_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace lf::gl

/*
 * Turns a pair of GLSL sources into a linked program for either target and remembers its uniform
 * locations. Build compiles and links first and replaces the held program only on success, so a
 * failed build throws and leaves the earlier program in place. The context of the build is stored
 * with the id, and a program is deleted only while that context is current.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <stdexcept>

namespace lf::gl {

// GLSL wants `#version` before anything else, so Build adds the defines after this text.
std::string ShaderPrefix(GlslTarget target) {
    if (target == GlslTarget::Gles3)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

namespace {
GLuint Compile(GLenum kind, const std::string& source, std::string_view name) {
    GLuint s = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error("shader '" + std::string(name) + "' (" +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    // Ids are per context: in another one the same number could name a different program.
    if (id_ && context_ == CurrentContext()) glDeleteProgram(id_);
}

void ShaderProgram::Build(GlslTarget target, std::string_view name, std::string_view vertex,
                          std::string_view fragment, const std::vector<std::string>& defines) {
    std::string head = ShaderPrefix(target);
    for (auto& d : defines) head += "#define " + d + "\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, head + std::string(vertex), name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, head + std::string(fragment), name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders live on until their program is deleted, so these calls only give up our
    // hold on them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        glDeleteProgram(p);
        throw std::runtime_error("shader '" + std::string(name) + "' does not link: " + log);
    }
    if (id_ && context_ == CurrentContext()) glDeleteProgram(id_);
    id_ = p;
    context_ = CurrentContext();
    // Cached locations belong to the replaced program.
    uniforms_.clear();
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A location of -1 is cached as well; GL ignores values set to it.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace lf::gl

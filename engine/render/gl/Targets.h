#pragma once

#include <glm/glm.hpp>

#include "engine/render/gl/Gl.h"

namespace lf::gl {

/// An offscreen framebuffer: a colour buffer (a texture, or a multisampled renderbuffer) and a
/// depth renderbuffer. Resized on demand.
class ColorTarget {
public:
    ~ColorTarget();
    /// (Re)creates the buffers when the size or sample count changed; true when it did (the new
    /// buffers hold undefined pixels).
    bool Ensure(glm::ivec2 size, int samples, bool withDepth);
    void Release();
    GLuint fbo() const { return fbo_; }
    /// The colour texture (0 for multisampled targets).
    GLuint texture() const { return texture_; }
    glm::ivec2 size() const { return size_; }

private:
    GLuint fbo_ = 0, texture_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    int samples_ = -1;
    bool withDepth_ = false;
    uint64_t context_ = 0;
};

/// The directional light's shadow map: a depth texture compared in the shader (hardware PCF).
class ShadowMap {
public:
    ~ShadowMap();
    void Ensure(int size);
    GLuint fbo() const { return fbo_; }
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    GLuint fbo_ = 0, texture_ = 0;
    int size_ = 0;
    uint64_t context_ = 0;
};

}  // namespace lf::gl

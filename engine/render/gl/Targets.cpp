/*
 * Builds the offscreen framebuffers for colour and for shadow depth, and rebuilds them only when
 * the requested shape or the GL context differs from last time. Both types remember the context
 * that made their GL names: the names are deleted only while that context is current and are
 * otherwise just dropped, since the same numbers could mean other objects elsewhere. A rebuild
 * ends with framebuffer 0 bound, so bind fbo() after Ensure, not before.
 */
#include "engine/render/gl/Targets.h"

#include <stdexcept>
#include <string>

namespace lf::gl {

namespace {
// Tests whichever framebuffer is bound now, so it has to run before the rebuild unbinds it.
void CheckComplete(const char* what) {
    GLenum s = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (s != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string("incomplete framebuffer for ") + what + " (status " +
                                 std::to_string(s) + ")");
}
}  // namespace

ColorTarget::~ColorTarget() {
    Release();
}

void ColorTarget::Release() {
    if (context_ != 0 && context_ == CurrentContext()) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (texture_) glDeleteTextures(1, &texture_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    // With the names zeroed a second Release deletes nothing, and the sample count of -1 matches
    // no real request, so the next Ensure rebuilds.
    fbo_ = texture_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
    samples_ = -1;
    context_ = 0;
}

// A change of withDepth alone also forces a rebuild.
bool ColorTarget::Ensure(glm::ivec2 size, int samples, bool withDepth) {
    if (context_ == CurrentContext() && size == size_ && samples == samples_ && withDepth == withDepth_)
        return false;
    Release();
    context_ = CurrentContext();
    size_ = size;
    samples_ = samples;
    withDepth_ = withDepth;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Only one of color_ and texture_ is created. A multisampled target has no texture to sample,
    // so its pixels must be resolved with a blit first.
    if (samples > 1) {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    } else {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with only level 0 the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Depth must have the same sample count as colour, or the framebuffer is incomplete.
        if (samples > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    CheckComplete("an offscreen view");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

ShadowMap::~ShadowMap() {
    if (context_ != 0 && context_ == CurrentContext()) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
    }
}

void ShadowMap::Ensure(int size) {
    if (context_ == CurrentContext() && size == size_) return;
    if (context_ != 0 && context_ == CurrentContext()) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
    }
    context_ = CurrentContext();
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Together with the compare mode below, linear filtering blends the results of neighbouring
    // depth comparisons, not the depths themselves.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes where the reference depth is less than or equal to the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so drawing and reading colour are both turned off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    CheckComplete("the shadow map");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace lf::gl

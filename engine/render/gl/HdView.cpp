// Where the HD view draws at the current quality step: multisampled or not, at window
// resolution or below it, and how it reaches the window before the UI goes over it.
#include <algorithm>
#include <cmath>

#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/RendererImpl.h"

namespace lf {

namespace {
int Samples(const QualityStep& q) {
    return RenderSettings::msaa() && q.msaaSamples > 1 ? q.msaaSamples : 0;
}

glm::ivec2 ScaledSize(glm::ivec2 windowSize, float scale) {
    if (scale >= 1.0f) return windowSize;
    return glm::max(glm::ivec2(glm::round(glm::vec2(windowSize) * scale)), glm::ivec2(1));
}
}  // namespace

glm::ivec2 FrameRenderer::Impl::BeginHdView(glm::ivec2 windowSize) {
    const QualityStep& q = RenderQuality::Step(RenderQuality::current());
    const int samples = Samples(q);
    const glm::ivec2 viewSize = ScaledSize(windowSize, q.renderScale);
    const bool scaled = viewSize != windowSize;
    // Targets a step does not use are freed: a 4x view at 540 x 960 holds 16 MB.
    if (samples == 0) msaaTarget.Release();
    if (!scaled) scaledTarget.Release();
    if (samples > 0) {
        msaaTarget.Ensure(viewSize, samples, true);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaTarget.fbo());
    } else if (scaled) {
        scaledTarget.Ensure(viewSize, 0, true);
        glBindFramebuffer(GL_FRAMEBUFFER, scaledTarget.fbo());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return viewSize;
}

void FrameRenderer::Impl::EndHdView(glm::ivec2 viewSize, glm::ivec2 windowSize) {
    const QualityStep& q = RenderQuality::Step(RenderQuality::current());
    const bool multisampled = Samples(q) > 0;
    const bool scaled = viewSize != windowSize;
    if (multisampled) {
        // A multisampled resolve cannot change size: resolve first, then upscale.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaTarget.fbo());
        if (scaled) scaledTarget.Ensure(viewSize, 0, false);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled ? scaledTarget.fbo() : 0);
        glBlitFramebuffer(0, 0, viewSize.x, viewSize.y, 0, 0, viewSize.x, viewSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledTarget.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, viewSize.x, viewSize.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
}

}  // namespace lf

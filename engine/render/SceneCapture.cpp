/*
 * Draws the running scene through the bound renderer and reads the pixels back. Bind keeps a raw
 * pointer and a size limit in file-level state, so the owner must unbind before its renderer is
 * destroyed.
 */
#include "engine/render/SceneCapture.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/render/FrameRenderer.h"

namespace lf {

namespace {
FrameRenderer* g_renderer = nullptr;
glm::ivec2 g_maxSize{0};
}  // namespace

bool SceneCapture::Available() {
    return g_renderer != nullptr && Engine::Current() != nullptr;
}

std::vector<uint8_t> SceneCapture::Render(glm::ivec2& size) {
    if (!Available()) return {};
    size = glm::max(size, glm::ivec2(1));
    if (size.x > g_maxSize.x || size.y > g_maxSize.y) {  // keep the aspect
        // The tighter axis decides: 1600x600 under an 800x600 limit gives k = min(0.5, 1) = 0.5,
        // hence 800x300.
        const float k = std::min(float(g_maxSize.x) / float(size.x), float(g_maxSize.y) / float(size.y));
        size = glm::max(glm::ivec2(glm::vec2(size) * k), glm::ivec2(1));
    }
    g_renderer->Render(Engine::Current()->scene(), size, false);
    return g_renderer->ReadPixels(size);
}

void SceneCapture::Bind(FrameRenderer* renderer, glm::ivec2 drawableSize) {
    g_renderer = renderer;
    g_maxSize = renderer ? drawableSize : glm::ivec2(0);
}

}  // namespace lf

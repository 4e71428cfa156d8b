// Offscreen frame rate of the Showcase scene at 540 x 960 on the software GL (llvmpipe), for
// the HD set with and without 4x MSAA and the pixel set, against a minimal raw GL loop that
// draws the same meshes (same shaders, shadow map, resolution and multisampling) in the same
// run. LP_NUM_THREADS (llvmpipe's raster threads) is fixed to the machine's cores unless set.
//
//   render_bench                        Google Benchmark run: BM_Ratio (engine against raw, frames
//                                       alternating), BM_Engine (items_per_second = frames/s)
//   render_bench --frames N --mode M    5 warm-up frames, then N counted frames of one mode, for callgrind
//                                       (M: engine-hd-msaa, engine-hd, engine-pixel,
//                                        raw-hd-msaa, raw-hd, raw-pixel)
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/GlBench.h"
#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"

namespace {

using namespace lf;

constexpr int kWidth = 540, kHeight = 960;

using Mode = lfbench::RenderMode;
using lfbench::Apply;

// The window, the engine with the Showcase scene and the renderer, made once per process.
struct Stage : lfbench::ShowcaseStage {
    Stage() : ShowcaseStage(kWidth, kHeight) {}
    static Stage& Get() {
        static Stage s;
        return s;
    }
};

// The baseline: the scene's meshes and matrices gathered once, then per frame only the GL
// calls a hand-written loop needs: shadow depth pass, clear, lit draws, resolve.
class RawLoop {
public:
    explicit RawLoop(Scene& scene) {
        using namespace lf::gl::shaders;
        lit_[0].Build(gl::GlslTarget::Gl33, "raw-lit", kLitVertex, kLitFragment);
        lit_[1].Build(gl::GlslTarget::Gl33, "raw-lit", kLitVertex, kLitFragment, {"PIXEL"});
        depth_.Build(gl::GlslTarget::Gl33, "raw-depth", kDepthVertex, kDepthFragment);
        for (auto* r : scene.FindObjectsOfType<MeshRenderer>()) {
            const Mesh* mesh = r->drawMesh();
            if (!mesh || r->drawMaterials().empty()) continue;
            const Material& m = *r->drawMaterials()[0];
            Item it;
            it.gpu = &gl::Upload(*mesh);
            it.model = r->transform().localToWorldMatrix();
            it.normal = glm::mat3(glm::transpose(glm::inverse(it.model)));
            it.color = m.color.vec();
            it.bounds = r->bounds();
            items_.push_back(it);
        }
        Camera* cam = Camera::main();
        Light* light = Light::main();
        view_ = cam->worldToCameraMatrix();
        proj_ = glm::perspective(glm::radians(cam->fieldOfView), float(kWidth) / kHeight, cam->nearClipPlane,
                                 cam->farClipPlane);
        eye_ = cam->transform().position();
        lightDir_ = glm::normalize(light->transform().forward());
        Bounds b = items_[0].bounds;
        for (auto& it : items_) b.Encapsulate(it.bounds);
        glm::vec3 c = b.center();
        float radius = glm::length(b.size()) * 0.5f + 0.5f;
        glm::mat4 lv = glm::lookAt(c - lightDir_ * radius * 2.0f, c, glm::vec3(0, 1, 0));
        lightViewProj_ = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f) * lv;

        glGenTextures(1, &shadowTex_);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1024, 1024, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        MakeTarget(msaaFbo_, 4, kWidth, kHeight);
        MakeTarget(pixelFbo_, 0, kWidth / 6, kHeight / 6);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void Frame(Mode mode) {
        // Shadow map.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, 1024, 1024);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        depth_.Use();
        glUniformMatrix4fv(depth_.Uniform("uLightViewProj"), 1, GL_FALSE, &lightViewProj_[0][0]);
        GLint model = depth_.Uniform("uModel");
        for (auto& it : items_) {
            glUniformMatrix4fv(model, 1, GL_FALSE, &it.model[0][0]);
            glBindVertexArray(it.gpu->vao);
            glDrawElements(GL_TRIANGLES, it.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        }
        // Lit pass.
        GLuint target = mode.pixel ? pixelFbo_ : (mode.msaa ? msaaFbo_ : 0);
        int w = mode.pixel ? kWidth / 6 : kWidth, h = mode.pixel ? kHeight / 6 : kHeight;
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, w, h);
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFrontFace(GL_CW);
        gl::ShaderProgram& p = lit_[mode.pixel ? 1 : 0];
        p.Use();
        glm::mat4 vp = proj_ * view_;
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, &vp[0][0]);
        glUniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, &lightViewProj_[0][0]);
        glUniform3fv(p.Uniform("uLightDir"), 1, &lightDir_[0]);
        glUniform3f(p.Uniform("uLightColor"), 0.66f, 0.64f, 0.6f);
        glUniform3f(p.Uniform("uAmbient"), 0.5f, 0.49f, 0.52f);
        glUniform1f(p.Uniform("uShadowStrength"), 0.8f);
        glUniform1i(p.Uniform("uShadows"), mode.pixel ? 1 : 2);
        glUniform1i(p.Uniform("uShadowMap"), 1);
        glUniform2f(p.Uniform("uShadowTexel"), 1.0f / 1024, 1.0f / 1024);
        glUniform3fv(p.Uniform("uCameraPos"), 1, &eye_[0]);
        glUniform1f(p.Uniform("uSmoothness"), 0.3f);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glActiveTexture(GL_TEXTURE0);
        GLint m = p.Uniform("uModel"), n = p.Uniform("uNormalMatrix"), col = p.Uniform("uColor");
        for (auto& it : items_) {
            glUniformMatrix4fv(m, 1, GL_FALSE, &it.model[0][0]);
            glUniformMatrix3fv(n, 1, GL_FALSE, &it.normal[0][0]);
            glUniform4fv(col, 1, &it.color[0]);
            glBindVertexArray(it.gpu->vao);
            glDrawElements(GL_TRIANGLES, it.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        }
        if (target != 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, w, h, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    size_t meshCount() const { return items_.size(); }

private:
    static void MakeTarget(GLuint& fbo, int samples, int w, int h) {
        GLuint color = 0, depth = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    struct Item {
        const gl::GpuMesh* gpu;
        glm::mat4 model;
        glm::mat3 normal;
        glm::vec4 color;
        Bounds bounds;
    };
    std::vector<Item> items_;
    gl::ShaderProgram lit_[2], depth_;
    glm::mat4 view_, proj_, lightViewProj_;
    glm::vec3 eye_, lightDir_;
    GLuint shadowTex_ = 0, shadowFbo_ = 0, msaaFbo_ = 0, pixelFbo_ = 0;
};

RawLoop& Raw() {
    static RawLoop raw(Stage::Get().engine->scene());
    return raw;
}

void EngineFrame(Mode mode) {
    Stage& s = Stage::Get();
    Apply(mode);
    s.engine->Frame(1.0 / 60.0);
    s.renderer->Render(s.engine->scene(), {kWidth, kHeight});
}

void BM_Engine(benchmark::State& state, Mode mode) {
    Stage& s = Stage::Get();
    for (int i = 0; i < 5; ++i) EngineFrame(mode);  // warm: uploads, targets, shader JIT
    glFinish();
    for (auto _ : state) {
        EngineFrame(mode);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["draw_calls"] = s.renderer->stats().drawCalls;
    state.counters["triangles"] = s.renderer->stats().triangles;
}

// Raw and engine frames alternate within one benchmark, so the ratio compares frames measured
// moments apart even while the shared machine's load drifts. The iteration time is the
// engine's frame; counters give both frame times, the ratio and the engine's frame rate.
void BM_Ratio(benchmark::State& state, Mode mode) {
    Stage& s = Stage::Get();
    RawLoop& raw = Raw();
    for (int i = 0; i < 5; ++i) {
        raw.Frame(mode);
        EngineFrame(mode);
    }
    glFinish();
    // One iteration is a block of frames of each: alternating single frames would make the two
    // loops' multisampled targets evict each other from the caches.
    constexpr int kBlock = 8;
    lfbench::BlockTimes t = lfbench::TimeAlternating(
        state, kBlock,
        [&] {
            for (int i = 0; i < kBlock; ++i) raw.Frame(mode);
        },
        [&] {
            for (int i = 0; i < kBlock; ++i) EngineFrame(mode);
        });
    const double rawSeconds = t.a, engineSeconds = t.b, n = t.frames;
    state.counters["raw_ms"] = rawSeconds / n * 1e3;
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    state.counters["engine_fps"] = n / engineSeconds;
    state.counters["draw_calls"] = s.renderer->stats().drawCalls;
}

BENCHMARK_CAPTURE(BM_Ratio, hd_msaa, Mode{false, true})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.25)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Ratio, hd, Mode{false, false})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.25)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Ratio, pixel, Mode{true, false})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.25)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Engine, hd_msaa, Mode{false, true})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Engine, hd, Mode{false, false})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Engine, pixel, Mode{true, false})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The frames callgrind counts (--toggle-collect='*MeasuredFrames*'): after the warm-up, so
// shader compilation and llvmpipe's code generation stay out of the count.
[[gnu::noinline]] void MeasuredFrames(int frames, Mode m, bool raw) {
    for (int i = 0; i < frames; ++i) {
        if (raw)
            Raw().Frame(m);
        else
            EngineFrame(m);
        glFinish();
    }
}

int RunFrames(int frames, const std::string& mode) {
    Mode m{mode.find("pixel") != std::string::npos, mode.find("msaa") != std::string::npos};
    bool raw = mode.rfind("raw", 0) == 0;
    for (int i = 0; i < 5; ++i) {
        if (raw)
            Raw().Frame(m);
        else
            EngineFrame(m);
        glFinish();
    }
    MeasuredFrames(frames, m, raw);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Fix llvmpipe's thread count before the first context exists, and say what it is.
    lfbench::FixRasterThreads();
    int frames = 0;
    std::string mode;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--mode") == 0) mode = argv[i + 1];
    }
    if (frames > 0) return RunFrames(frames, mode);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

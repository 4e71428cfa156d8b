/*
 * Draws a whole frame of a scene into the window. Render collects the cameras, draws those with a
 * target texture first, then the window's cameras into an intermediate view, which is brought to
 * the window through the palette in the pixel style or through EndHdView in the HD style, and
 * finally the UI on top. Impl holds the programs, targets, vertex arrays and counters these steps
 * share. Its calls need the renderer's GL context to be current, from construction to destruction,
 * and passes set the GL state they depend on.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/RendererImpl.h"
#include "engine/render/gl/Shaders.h"

namespace lf {

namespace {
// Shared by all renderers: it holds the figures of whichever finished a Render last, and default
// values before the first.
RenderStats g_lastFrame;

// Splits 0xRRGGBB into 0..1 channels: 0xe43b44 has the bytes 228, 59 and 68 and becomes about
// (0.894, 0.231, 0.267).
glm::vec3 Hex(uint32_t rgb) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f};
}
}  // namespace

void FrameRenderer::ReleaseUploadedPixels(bool release) {
    gl::ReleaseUploadedPixels(release);
}

const RenderStats& FrameRenderer::LastFrame() {
    return g_lastFrame;
}

const std::vector<glm::vec3>& FrameRenderer::Palette() {
    // Inks, sky blues, whites and greys, warm neutrals for sets, reds and oranges for hazards
    // and characters (with a dark orange for the default skin in shadow), yellows, greens, skin
    // tones.
    static const std::vector<glm::vec3> palette = [] {
        // PaletteProgram uploads the whole list with its size, so the shader's uPalette array
        // needs room for every colour added here.
        const uint32_t hex[] = {0x1a1c2c, 0x333c57, 0x566c86, 0x29366f, 0x3b5dc9, 0x41a6f6, 0x73c2f6,
                                0xa8dcf5, 0xdcf0fa, 0xf4f4f4, 0xc2c3c7, 0x94a0b0, 0x6e7580, 0xf2e6d0,
                                0xe4cfa8, 0xc8a97e, 0xa17e5b, 0x735a45, 0x4a3a30, 0xe43b44, 0xb13e53,
                                0x7d2030, 0xef7d57, 0xfeae34, 0xffcd75, 0xdcd0bc, 0x38b764, 0xa7f070,
                                0x257179, 0xc0561f, 0xb08a64, 0xf77622};
        std::vector<glm::vec3> p;
        for (uint32_t h : hex) p.push_back(Hex(h));
        return p;
    }();
    return palette;
}

FrameRenderer::FrameRenderer(bool gles) : impl_(std::make_unique<Impl>()) {
    // The target comes before Build, which compiles the first programs with it.
    impl_->target = gles ? gl::GlslTarget::Gles3 : gl::GlslTarget::Gl33;
    impl_->context = gl::BeginContext();
    impl_->Build();
}

FrameRenderer::~FrameRenderer() {
    impl_->Release();
    // The id is copied because reset destroys the Impl that holds it, and EndContext needs it
    // afterwards.
    uint64_t id = impl_->context;
    impl_.reset();  // programs and targets delete their GL objects while the id is current
    gl::EndContext(id);
}

void FrameRenderer::Render(Scene& scene, glm::ivec2 size, bool ui) {
    Impl& r = *impl_;
    // The counters are globals that draw calls add to, so they are cleared here to make the
    // statistics cover this frame alone.
    gl::g_drawCalls = 0;
    gl::g_triangles = 0;
    // A minimised window may report a size of 0; at least one pixel keeps the aspect division
    // below defined.
    size = glm::max(size, glm::ivec2(1));
    gl::Collect(scene, r.frame);
    const bool pixel = RenderSettings::style() == RenderStyle::Pixel;

    // Textures first: the window's views (their UI) show what these cameras drew this frame.
    for (Camera* cam : r.frame.textureCameras) r.DrawToTexture(*cam, pixel);

    uint32_t windowMask = 0;
    // The window's cameras share one shadow pass, so it covers the layers seen by at least one of
    // them: masks 1 and 4 give 5. Texture cameras run their own pass with their own mask in
    // DrawToTexture.
    for (Camera* cam : r.frame.cameras) windowMask |= uint32_t(cam->cullingMask);
    r.ShadowPass(gl::LightFor(r.frame, windowMask), windowMask);

    glm::ivec2 viewSize = size;
    if (pixel) {
        viewSize = RenderSettings::PixelTargetSize(size);
        r.pixelTarget.Ensure(viewSize, 0, true);
        glBindFramebuffer(GL_FRAMEBUFFER, r.pixelTarget.fbo());
    } else {
        viewSize = r.BeginHdView(size);
    }
    glViewport(0, 0, viewSize.x, viewSize.y);
    // glClear obeys the depth mask, so a mask left off by earlier drawing would leave old depth
    // values in place.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The aspect is the window's and not viewSize's, because the finished view is stretched to the
    // window; rounding in a small pixel target therefore does not distort the picture.
    for (Camera* cam : r.frame.cameras) r.DrawCamera(*cam, float(size.x) / float(size.y), pixel);

    if (pixel) {
        r.PalettePass(viewSize);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.paletteTarget.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Nearest filtering copies palette colours unchanged when enlarging; linear filtering
        // would mix neighbours into colours outside the palette.
        glBlitFramebuffer(0, 0, viewSize.x, viewSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    } else {
        r.EndHdView(viewSize, size);
    }
    // The UI is drawn straight to the window at full size after the view is in place, so the
    // palette pass above does not touch it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (ui) r.DrawUi(size);

    // One report per renderer: a broken driver state would otherwise flood the log every frame.
    if (GLenum error = glGetError(); error != GL_NO_ERROR && !r.reportedGlError) {
        Log::Warning("OpenGL error 0x{0:x} while drawing a frame", unsigned(error));
        r.reportedGlError = true;
    }
    stats_.drawCalls = gl::g_drawCalls;
    stats_.triangles = gl::g_triangles;
    stats_.cameras = int(r.frame.cameras.size() + r.frame.textureCameras.size());
    stats_.textureCameras = int(r.frame.textureCameras.size());
    // The pixel style has no quality step, which -1 reports.
    stats_.quality = pixel ? -1 : RenderQuality::current();
    g_lastFrame = stats_;
}

// Reads the window's framebuffer as RGBA, 4 bytes a pixel, with the bottom row first as GL stores
// it; 540 x 960 gives 2,073,600 bytes. Call it before swapping buffers, since the back buffer's
// content is undefined afterwards.
std::vector<uint8_t> FrameRenderer::ReadPixels(glm::ivec2 size) const {
    std::vector<uint8_t> out(size_t(size.x) * size_t(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are packed without padding, as `out` is sized for. An alignment of 8 would pad a
    // 3-pixel row from 12 to 16 bytes and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

namespace gl {

void LitProgram::Locate() {
    auto& p = program;
    model = p.Uniform("uModel");
    normalMatrix = p.Uniform("uNormalMatrix");
    viewProj = p.Uniform("uViewProj");
    lightViewProj = p.Uniform("uLightViewProj");
    shadowBias = p.Uniform("uShadowBias");
    // The location of element 0 lets a single call upload the whole bone array.
    bones = p.Uniform("uBones[0]");
    color = p.Uniform("uColor");
    emission = p.Uniform("uEmission");
    smoothness = p.Uniform("uSmoothness");
    unlit = p.Uniform("uUnlit");
    hasTexture = p.Uniform("uHasTexture");
    texture = p.Uniform("uTexture");
    lightDir = p.Uniform("uLightDir");
    lightColor = p.Uniform("uLightColor");
    ambient = p.Uniform("uAmbient");
    shadowStrength = p.Uniform("uShadowStrength");
    shadows = p.Uniform("uShadows");
    shadowMap = p.Uniform("uShadowMap");
    shadowTexel = p.Uniform("uShadowTexel");
    cameraPos = p.Uniform("uCameraPos");
    // glUniform1i writes to the program in use, so Use has to come first. The sampler units stay
    // with the program: drawing code must bind the surface texture to unit 0 and the shadow map to
    // unit 1.
    p.Use();
    glUniform1i(texture, 0);
    glUniform1i(shadowMap, 1);
}

void DepthProgram::Locate() {
    model = program.Uniform("uModel");
    lightViewProj = program.Uniform("uLightViewProj");
    bones = program.Uniform("uBones[0]");
}

}  // namespace gl

// Programs are built on first use: a run draws one art set, and each linked program costs the
// software GL several megabytes of generated code.
gl::LitProgram& FrameRenderer::Impl::Lit(int variant) {
    // The variant is a bit mask, 1 for skinned and 2 for pixel, so 3 is a skinned mesh in the
    // pixel style. An id of 0 marks a variant not yet built.
    gl::LitProgram& p = lit[variant];
    if (p.program.id() == 0) {
        std::vector<std::string> defines;
        if (variant & 1) defines.push_back("SKINNED");
        if (variant & 2) defines.push_back("PIXEL");
        p.program.Build(target, "lit", gl::shaders::kLitVertex, gl::shaders::kLitFragment, defines);
        p.Locate();
    }
    return p;
}

gl::DepthProgram& FrameRenderer::Impl::Depth(int variant) {
    gl::DepthProgram& p = depth[variant];
    if (p.program.id() == 0) {
        std::vector<std::string> defines;
        if (variant) defines.push_back("SKINNED");
        p.program.Build(target, "depth", gl::shaders::kDepthVertex, gl::shaders::kDepthFragment, defines);
        p.Locate();
    }
    return p;
}

gl::ShaderProgram& FrameRenderer::Impl::Effect(bool pixel) {
    gl::ShaderProgram& p = effect[pixel ? 1 : 0];
    if (p.id() == 0) {
        std::vector<std::string> defines;
        if (pixel) defines.push_back("PIXEL");
        p.Build(target, "effect", gl::shaders::kEffectVertex, gl::shaders::kEffectFragment, defines);
    }
    return p;
}

gl::ShaderProgram& FrameRenderer::Impl::PaletteProgram() {
    if (palette.id() == 0) {
        palette.Build(target, "palette", gl::shaders::kPaletteVertex, gl::shaders::kPaletteFragment);
        palette.Use();
        palette.Set("uScene", 0);
        const auto& colours = Palette();
        // Uniform values persist in the linked program, so the palette is sent once at build time.
        // The call reads the vector of vec3 as one packed run of floats.
        glUniform3fv(palette.Uniform("uPalette[0]"), GLsizei(colours.size()), &colours[0][0]);
        palette.Set("uPaletteSize", int(colours.size()));
    }
    return palette;
}

void FrameRenderer::Impl::Build() {
    using namespace gl::shaders;
    sky.Build(target, "sky", kSkyVertex, kSkyFragment);
    ui.Build(target, "ui", kUiVertex, kUiFragment);
    ui.Use();
    ui.Set("uTexture", 0);

    // A core profile context draws nothing without a vertex array bound; this one has no
    // attributes and serves passes that read no vertex data.
    glGenVertexArrays(1, &emptyVao);
    auto makeStream = [](GLuint& vao, GLuint& vbo, int posComponents) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Vertices are interleaved as position, 2 floats, 4 floats. The effect stream has 9
        // floats, a stride of 36 bytes and offsets 0, 12 and 20; the UI stream has 8 floats, a
        // stride of 32 and offsets 0, 8 and 16. Code that fills these buffers must follow this
        // layout.
        const int floats = posComponents + 2 + 4;
        const GLsizei stride = GLsizei(floats * sizeof(float));
        glEnableVertexAttribArray(0);
        // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so
        // the buffer must be bound before this.
        glVertexAttribPointer(0, posComponents, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(posComponents * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>((posComponents + 2) * sizeof(float)));
        glBindVertexArray(0);
    };
    makeStream(effectVao, effectVbo, 3);
    makeStream(uiVao, uiVbo, 2);

    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Deletes the plain GL names made in Build, which no destructor covers; it must run while the
// context still exists.
void FrameRenderer::Impl::Release() {
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &effectVao);
    glDeleteVertexArrays(1, &uiVao);
    glDeleteBuffers(1, &effectVbo);
    glDeleteBuffers(1, &uiVbo);
    glDeleteTextures(1, &whiteTexture);
}

void FrameRenderer::Impl::PalettePass(glm::ivec2 size) {
    // A second target is needed because sampling a texture while drawing into it is undefined.
    paletteTarget.Ensure(size, 0, false);
    PaletteInto(pixelTarget.texture(), paletteTarget.fbo(), size);
}

// Maps `source` to the palette over the whole of `destination`, for both the window's view and
// texture cameras. It leaves depth test, blending and culling off and `destination` bound, so
// later passes must set what they need.
void FrameRenderer::Impl::PaletteInto(GLuint source, GLuint destination, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    PaletteProgram().Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(emptyVao);
    // No attributes are enabled, so the vertex shader has to place the three corners from the
    // vertex index alone.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    gl::CountDraw(1);
}

void FrameRenderer::Impl::DrawToTexture(Camera& camera, bool pixel) {
    const RenderTexture& texture = *camera.targetTexture;
    gl::GpuRenderTexture& g = gl::Targets(texture);
    const uint32_t mask = uint32_t(camera.cullingMask);
    ShadowPass(gl::LightFor(frame, mask), mask);

    const glm::ivec2 size = g.resolved.size();
    const int samples =
        RenderSettings::msaa() ? RenderQuality::Step(RenderQuality::current()).msaaSamples : 0;
    // A sample count of 0 or 1 would gain nothing from a separate target and a resolve, so the
    // camera then draws straight into the resolved texture.
    const bool msaa = !pixel && texture.msaa && samples > 1;
    gl::ColorTarget* target = &g.resolved;
    if (pixel)
        target = &g.pixelScene;
    else if (msaa)
        target = &g.multisampled;
    // The test comes first so that Ensure is not called on the resolved target, whose size the
    // other targets take over. New storage has undefined content, hence the clear below; on later
    // frames the old picture stays for cameras that keep colour.
    const bool fresh = target != &g.resolved && target->Ensure(size, pixel ? 0 : samples, true);
    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo());
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    if (fresh) {
        // Cameras that keep colour (Depth, Nothing) start from a transparent texture.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    DrawCamera(camera, camera.aspect(), pixel);

    if (pixel) {
        PaletteInto(g.pixelScene.texture(), g.resolved.fbo(), size);
    } else if (msaa) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.multisampled.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolved.fbo());
        // Resolving samples needs source and destination rectangles of equal size, which holds as
        // both targets use `size`.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace lf

// Peak resident memory of the game in a window against a raw GL loop that draws the same meshes
// at the same size, measured in one run (both as child processes under the same display).
//
//   memory_bench [--level N] [--style hd|pixel] [--frames F] [--quality Q] [--rounds R] [--before EXE]
//       1. boots the game headless at level N, gathers the level's meshes in world space (with the
//          camera and the light) into a file;
//       2. R times, alternating: the raw loop (`memory_bench --raw FILE`) and the game
//          (`limbfall --level N --style S --quality Q --frames F --stats`), each in a window of
//          540 x 960;
//       3. prints both peaks (median of the rounds), their ratio (goal <= 1.3) and the game's
//          headless peak for the same level.
//   With --before, each round also runs EXE (another build of the game, say the one before a
//   change) on the same content, so a change is measured against its predecessor in one run.
//
// The raw loop holds only what drawing needs: its window and GL context, two programs (the lit
// and depth shaders), the meshes' buffers, a 1024 shadow map and, in HD, the 4x multisampled view
// of the game's high step (the pixel set: a 90 x 160 view upscaled). Needs a display (DISPLAY).
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/FrameData.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"

namespace {

// The raw window's size and the aspect of the dumped projection. Both numbers divide by 6 without
// remainder, so the pixel view is exactly 90 x 160 and scales up by a whole factor.
constexpr int kWidth = 540, kHeight = 960;

// Binary megabytes: 157286400 bytes read as 150.
double Mb(uint64_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

// The level as the raw loop draws it: world-space vertices (position, normal, uv, bone 0),
// triangles and one colour per mesh, the camera's view-projection, the light's direction.
struct Dump {
    struct Item {
        // Nine floats a vertex: position at 0, normal at 3, uv at 6, bone at 8. DumpLevel writes
        // this order, and RunRaw's stride and attribute offsets depend on it.
        std::vector<float> vertices;
        std::vector<uint32_t> triangles;
        glm::vec4 color{1.0f};
    };
    std::vector<Item> items;
    glm::mat4 viewProj{1.0f};
    glm::vec3 eye{0.0f}, lightDir{0, -1, 0};
    bool pixel = false;

    // Copies the value's bytes as they lie in memory, so it suits plain types only; vectors go out
    // as a count and then their data. The file has no portable layout, which is enough because the
    // reader is this same executable.
    template <class T>
    static void Put(std::ofstream& out, const T& v) {
        out.write(reinterpret_cast<const char*>(&v), sizeof v);
    }
    template <class T>
    static void Get(std::ifstream& in, T& v) {
        in.read(reinterpret_cast<char*>(&v), sizeof v);
    }
    // Load must read the fields in exactly this order. The stored counts are elements, not
    // vertices: two vertices count as 18 floats and take 18 * 4 = 72 bytes.
    void Save(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        Put(out, viewProj), Put(out, eye), Put(out, lightDir), Put(out, pixel), Put(out, items.size());
        for (auto& it : items) {
            Put(out, it.color), Put(out, it.vertices.size()), Put(out, it.triangles.size());
            out.write(reinterpret_cast<const char*>(it.vertices.data()),
                      std::streamsize(it.vertices.size() * 4));
            out.write(reinterpret_cast<const char*>(it.triangles.data()),
                      std::streamsize(it.triangles.size() * 4));
        }
    }
    // False if the file is missing or too short. A failed read leaves the stream failed and turns
    // the later reads into no-ops, so the single test at the end covers them all; n starts at 0,
    // so an unopened file gives no items.
    bool Load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        size_t n = 0;
        Get(in, viewProj), Get(in, eye), Get(in, lightDir), Get(in, pixel), Get(in, n);
        items.resize(n);
        for (auto& it : items) {
            size_t nv = 0, nt = 0;
            Get(in, it.color), Get(in, nv), Get(in, nt);
            it.vertices.resize(nv);
            it.triangles.resize(nt);
            in.read(reinterpret_cast<char*>(it.vertices.data()), std::streamsize(nv * 4));
            in.read(reinterpret_cast<char*>(it.triangles.data()), std::streamsize(nt * 4));
        }
        return bool(in);
    }
};

// Boots the game headless at `level` and gathers what its window cameras draw.
Dump DumpLevel(int level, const std::string& style, const std::filesystem::path& data) {
    lf::Log::SetConsole(false);
    lf::AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.level = level;
    o.style = style;
    o.dataDir = data.string();
    o.contentDir = LF_CONTENT_DIR;
    lf::Application app(o);
    app.Boot();
    // 60 steps are one second of game time, well past the 0.1 s wait that comes before the level's
    // template is instantiated.
    for (int i = 0; i < 60; ++i) app.StepHeadless();
    lf::gl::FrameData frame;
    lf::gl::Collect(app.engine().scene(), frame);
    // The application is a local of this function, so whatever the raw loop needs is copied into
    // the dump before the return destroys it.
    Dump d;
    d.pixel = style == "pixel";
    // The union of the cameras' masks: an item is kept if at least one camera sees its layer.
    // Masks 1 and 4 give 5, so an item with layer bit 2 is left out.
    uint32_t mask = 0;
    for (auto* cam : frame.cameras) mask |= uint32_t(cam->cullingMask);
    for (auto& item : frame.items) {
        if (!(item.layerBit & mask) || !item.mesh) continue;
        Dump::Item out;
        out.color = item.material ? item.material->color.vec() : glm::vec4(1.0f);
        const lf::Mesh& m = *item.mesh;
        for (size_t v = 0; v < m.vertices.size(); ++v) {
            glm::mat4 model = item.model;
            // A vertex follows one bone, without weights. The bone's matrix replaces the item's
            // only if the item has bones, the vertex has an index and the index is within the
            // item's range: offset 12 and index 3 pick frame.bones[15].
            if (item.boneOffset >= 0 && v < m.boneIndices.size() && int(m.boneIndices[v]) < item.boneCount)
                model = frame.bones[size_t(item.boneOffset) + size_t(m.boneIndices[v])];
            glm::vec3 p = glm::vec3(model * glm::vec4(m.vertices[v], 1.0f));
            // The 3 x 3 part leaves out the translation, which must not move a direction, and
            // normalizing restores unit length after scaling. A vertex without a normal gets one
            // pointing up.
            glm::vec3 n =
                v < m.normals.size() ? glm::normalize(glm::mat3(model) * m.normals[v]) : glm::vec3(0, 1, 0);
            glm::vec2 uv = v < m.uv.size() ? m.uv[v] : glm::vec2(0.0f);
            // The bone's transform is already in the position, so the bone attribute is 0 for
            // every vertex.
            out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, 0.0f});
        }
        // One vertex was written for each vertex of the mesh, in the same order, so its indices
        // hold unchanged.
        out.triangles = m.triangles;
        d.items.push_back(std::move(out));
    }
    // Without a main camera the view-projection stays the identity and the eye stays at the
    // origin.
    if (lf::Camera* cam = lf::Camera::main()) {
        d.viewProj = glm::perspective(glm::radians(cam->fieldOfView), float(kWidth) / kHeight,
                                      cam->nearClipPlane, cam->farClipPlane) *
                     cam->worldToCameraMatrix();
        d.eye = cam->transform().position();
    }
    // Without a main light the direction keeps its default, straight down.
    if (lf::Light* light = lf::Light::main()) d.lightDir = glm::normalize(light->transform().forward());
    return d;
}

// Makes a framebuffer with colour and depth storage of equal size and sample count, as its
// attachments must match. With 0 samples the storage is single-sampled. The new framebuffer is
// still bound on return.
GLuint MakeTarget(int samples, int w, int h) {
    GLuint fbo = 0, color = 0, depth = 0;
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
    return fbo;
}

// The raw loop: prints its peak resident memory in MB.
int RunRaw(const std::string& file, int frames) {
    Dump d;
    // The message goes to stderr, so the parent captures an empty output, which atof turns into a
    // peak of 0.
    if (!d.Load(file)) {
        std::cerr << "memory_bench: cannot read " << file << "\n";
        return 1;
    }
    lf::Window window;
    lf::Window::Options o;
    o.width = kWidth;
    o.height = kHeight;
    std::string error;
    if (!window.Open(o, error)) {
        std::cerr << "memory_bench: " << error << "\n";
        return 1;
    }
    // The returned value identifies this context and must be handed back to EndContext before the
    // window closes.
    const uint64_t context = lf::gl::BeginContext();
    using namespace lf::gl::shaders;
    // Held through a pointer so that they can be destroyed by hand while the GL context still
    // exists.
    auto programs = std::make_unique<lf::gl::ShaderProgram[]>(2);
    lf::gl::ShaderProgram &lit = programs[0], &depth = programs[1];
    lit.Build(lf::gl::GlslTarget::Gl33, "raw-lit", kLitVertex, kLitFragment,
              d.pixel ? std::vector<std::string>{"PIXEL"} : std::vector<std::string>{});
    depth.Build(lf::gl::GlslTarget::Gl33, "raw-depth", kDepthVertex, kDepthFragment);
    struct Gpu {
        GLuint vao, vbo, ibo;
        GLsizei count;
        glm::vec4 color;
    };
    std::vector<Gpu> gpu;
    // The bounds start inside out, so the first vertex sets both corners.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& it : d.items) {
        Gpu g{};
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(it.vertices.size() * 4), it.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(it.triangles.size() * 4), it.triangles.data(),
                     GL_STATIC_DRAW);
        // 36 bytes a vertex; the attributes start at bytes 0, 12, 24 and 32.
        const GLsizei stride = 9 * sizeof(float);
        for (int a = 0; a < 4; ++a) glEnableVertexAttribArray(GLuint(a));
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        g.count = GLsizei(it.triangles.size());
        g.color = it.color;
        gpu.push_back(g);
        for (size_t v = 0; v + 2 < it.vertices.size(); v += 9) {
            glm::vec3 p(it.vertices[v], it.vertices[v + 1], it.vertices[v + 2]);
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
    }
    // Dropping the CPU copies: the raw loop keeps nothing it does not draw from.
    d.items.clear();
    // Clearing destroys the items and with them their vertex and index storage; this asks for the
    // outer array's memory back too.
    d.items.shrink_to_fit();
    glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal of the bounds plus a margin, so the level fits the light's view whichever
    // way the light points. A diagonal of 10 gives 5.5: the light's eye stands 11 before the
    // centre, the depth range is 0 to 22, and the level lies between 5.5 and 16.5.
    float radius = glm::length(hi - lo) * 0.5f + 0.5f;
    glm::mat4 lightViewProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f) *
                              glm::lookAt(centre - d.lightDir * radius * 2.0f, centre, glm::vec3(0, 1, 0));
    const int shadowSize = d.pixel ? 512 : 1024;
    GLuint shadowTex = 0, shadowFbo = 0;
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Lookups return the result of a depth comparison instead of the stored depth, and the linear
    // filter blends neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // The shadow framebuffer has no colour attachment; in GL 3.3 it would be incomplete if a draw
    // buffer still pointed at one.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    const int w = d.pixel ? kWidth / 6 : kWidth, h = d.pixel ? kHeight / 6 : kHeight;
    // The pixel view has to be single-sampled because the blit below enlarges it, and GL allows a
    // multisampled source only if both rectangles have the same size. The HD view is as large as
    // the window, so its blit is a plain resolve.
    const GLuint view = MakeTarget(d.pixel ? 0 : 4, w, h);

    for (int f = 0; f < frames; ++f) {
        window.PollEvents();
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        depth.Use();
        // The dumped vertices are already in world space, so both passes use an identity model
        // matrix.
        const glm::mat4 identity(1.0f);
        glUniformMatrix4fv(depth.Uniform("uLightViewProj"), 1, GL_FALSE, &lightViewProj[0][0]);
        glUniformMatrix4fv(depth.Uniform("uModel"), 1, GL_FALSE, &identity[0][0]);
        for (auto& g : gpu) {
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, view);
        glViewport(0, 0, w, h);
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        lit.Use();
        const glm::mat3 normal(1.0f);
        glUniformMatrix4fv(lit.Uniform("uModel"), 1, GL_FALSE, &identity[0][0]);
        glUniformMatrix3fv(lit.Uniform("uNormalMatrix"), 1, GL_FALSE, &normal[0][0]);
        glUniformMatrix4fv(lit.Uniform("uViewProj"), 1, GL_FALSE, &d.viewProj[0][0]);
        glUniformMatrix4fv(lit.Uniform("uLightViewProj"), 1, GL_FALSE, &lightViewProj[0][0]);
        glUniform3fv(lit.Uniform("uLightDir"), 1, &d.lightDir[0]);
        glUniform3f(lit.Uniform("uLightColor"), 0.66f, 0.64f, 0.6f);
        glUniform3f(lit.Uniform("uAmbient"), 0.5f, 0.49f, 0.52f);
        glUniform1f(lit.Uniform("uShadowStrength"), 0.8f);
        glUniform1i(lit.Uniform("uShadows"), d.pixel ? 1 : 2);
        // Texture unit 1, the one the shadow map is bound to below.
        glUniform1i(lit.Uniform("uShadowMap"), 1);
        glUniform2f(lit.Uniform("uShadowTexel"), 1.0f / float(shadowSize), 1.0f / float(shadowSize));
        glUniform3fv(lit.Uniform("uCameraPos"), 1, &d.eye[0]);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glActiveTexture(GL_TEXTURE0);
        const GLint colour = lit.Uniform("uColor");
        for (auto& g : gpu) {
            glUniform4fv(colour, 1, &g.color[0]);
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        }
        // Reads from the offscreen view and draws to the window. Nearest filtering keeps the pixel
        // set's enlarged pixels hard-edged.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, view);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window.SwapBuffers();
    }
    // The bare number is the whole standard output, since the parent passes it straight to atof.
    std::printf("%.3f\n", Mb(lf::ProcessMemory::PeakResidentBytes()));
    std::fflush(stdout);
    // Programs first, then the context's state, then the window: deleting GL objects needs a live
    // context.
    programs.reset();
    lf::gl::EndContext(context);
    window.Close();
    return 0;
}

// Runs `command` and returns its standard output.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        // Waits for the child to exit, so two measured runs never overlap.
        pclose(p);
    }
    return out;
}

double GamePeak(const std::string& exe, const std::string& args, const std::filesystem::path& dir) {
    const auto stats = dir / "stats.json";
    // A run that fails then leaves no file and counts as 0, instead of passing off the previous
    // run's figure as its own.
    std::filesystem::remove(stats);
    const auto data = dir / "game-data";
    // Each run starts as a new player, with nothing saved by the run before.
    std::filesystem::remove_all(data);
    Capture(exe + " --content " + LF_CONTENT_DIR + " --seed 1 --data-dir " + data.string() + " " + args +
            " --stats " + stats.string() + " > /dev/null 2>&1");
    std::ifstream in(stats);
    if (!in) return 0.0;
    return nlohmann::json::parse(in).value("peakRssMB", 0.0);
}

// Takes a copy, because it sorts. {3, 1, 2} gives 2, {4, 1, 3, 2} gives 2.5, and an empty list
// gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
    int level = 1, frames = 300, rounds = 3;
    std::string style = "hd", quality = "auto", raw, before;
    // Arguments are read in pairs. An unknown key is skipped together with its value, and a last
    // key without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--level")
            level = std::atoi(value.c_str());
        else if (key == "--style")
            style = value;
        else if (key == "--frames")
            frames = std::atoi(value.c_str());
        else if (key == "--quality")
            quality = value;
        else if (key == "--rounds")
            rounds = std::atoi(value.c_str());
        else if (key == "--raw")
            raw = value;
        else if (key == "--before")
            before = value;
    }
    // Has to come before the rounds: the child is this same program, and would otherwise start
    // rounds and children of its own.
    if (!raw.empty()) return RunRaw(raw, frames);
    if (!lf::Window::DisplayAvailable()) {
        std::cerr << "memory_bench: needs a display (DISPLAY); run under Xvfb\n";
        return 1;
    }
    // The process id keeps the folders of simultaneous runs apart.
    const auto dir =
        std::filesystem::temp_directory_path() / ("limbfall-memory-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto dumpFile = dir / "level.bin";
    {
        Dump d = DumpLevel(level, style, dir / "dump-data");
        d.Save(dumpFile.string());
        size_t triangles = 0;
        for (auto& it : d.items) triangles += it.triangles.size() / 3;
        std::printf("level %d (%s): %zu meshes, %zu triangles\n", level, style.c_str(), d.items.size(),
                    triangles);
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("LP_NUM_THREADS=%s, %d frames a run, %d rounds\n", threads ? threads : "(all)", frames,
                rounds);
    // Resolved here because the commands run through a shell, where /proc/self would mean another
    // process.
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string gameArgs = "--level " + std::to_string(level) + " --style " + style + " --quality " +
                                 quality + " --frames " + std::to_string(frames);
    const std::string game = LF_LIMBFALL_EXE;
    std::vector<double> rawPeaks, gamePeaks, beforePeaks;
    // The sides take turns within a round, so a slow change in the machine's state touches them
    // alike.
    for (int r = 0; r < rounds; ++r) {
        rawPeaks.push_back(std::atof(
            Capture(self + " --raw " + dumpFile.string() + " --frames " + std::to_string(frames)).c_str()));
        gamePeaks.push_back(GamePeak(game, gameArgs, dir));
        std::printf("round %d: raw %.1f MB, game %.1f MB", r + 1, rawPeaks.back(), gamePeaks.back());
        if (!before.empty()) {
            beforePeaks.push_back(GamePeak(before, gameArgs, dir));
            std::printf(", before %.1f MB", beforePeaks.back());
        }
        std::printf("\n");
    }
    // A single run, unlike the window peaks, which are medians over the rounds.
    const double headless = GamePeak(game, "--headless " + gameArgs, dir);
    const double rawMb = Median(rawPeaks), gameMb = Median(gamePeaks);
    if (!before.empty()) {
        const double beforeMb = Median(beforePeaks);
        const double beforeHeadless = GamePeak(before, "--headless " + gameArgs, dir);
        std::printf("peak RSS before (%s): %.1f MB, headless %.1f MB\n", before.c_str(), beforeMb,
                    beforeHeadless);
        if (rawMb > 0) std::printf("ratio before / raw: %.3f\n", beforeMb / rawMb);
        if (beforeMb > 0)
            std::printf("game - before: %+.1f MB (headless %+.1f MB)\n", gameMb - beforeMb,
                        headless - beforeHeadless);
    }
    std::printf("peak RSS raw GL loop: %.1f MB\n", rawMb);
    std::printf("peak RSS game (--quality %s): %.1f MB\n", quality.c_str(), gameMb);
    std::printf("peak RSS game headless: %.1f MB\n", headless);
    // A raw median of 0 means the raw runs gave no figure, so no ratio is printed.
    if (rawMb > 0) std::printf("ratio game / raw: %.3f (goal <= 1.30)\n", gameMb / rawMb);
    std::filesystem::remove_all(dir);
    return 0;
}

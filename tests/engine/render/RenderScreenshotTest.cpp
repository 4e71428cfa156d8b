// Runs the game binary the way a player or CI would: offscreen screenshots of both art sets,
// and the behaviour with no display.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace lf {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // top row first
};

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunGame(const std::string& args) {
    auto log =
        std::filesystem::temp_directory_path() / ("lf_render_run_" + std::to_string(::getpid()) + ".txt");
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + LF_LIMBFALL_EXE +
                      " --content " + LF_CONTENT_DIR + " " + args + " > " + log.string() + " 2>&1";
    int raw = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    r.output = s.str();
    std::filesystem::remove(log);
    return r;
}

Picture Shoot(const std::string& style) {
    auto file = std::filesystem::temp_directory_path() / ("lf_render_" + style + ".png");
    std::filesystem::remove(file);
    RunResult r = RunGame("--scene Showcase --frames 5 --style " + style + " --screenshot " + file.string());
    EXPECT_EQ(r.status, 0) << r.output;
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    EXPECT_NE(data, nullptr) << "the screenshot does not decode: " << file;
    if (!data) return p;
    for (int i = 0; i < p.width * p.height; ++i)
        p.rgb.push_back(uint32_t(data[i * 3]) << 16 | uint32_t(data[i * 3 + 1]) << 8 | data[i * 3 + 2]);
    stbi_image_free(data);
    std::filesystem::remove(file);
    return p;
}

size_t DistinctColours(const Picture& p) {
    return std::set<uint32_t>(p.rgb.begin(), p.rgb.end()).size();
}

// Share of horizontally adjacent pixel pairs that differ: low for blocky, upscaled pictures.
double Edges(const Picture& p) {
    size_t differ = 0, pairs = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x + 1 < p.width; ++x, ++pairs)
            differ += p.rgb[size_t(y * p.width + x)] != p.rgb[size_t(y * p.width + x + 1)];
    return pairs ? double(differ) / double(pairs) : 0.0;
}

TEST(RenderScreenshot, BothArtSetsRenderOffscreenAndPixelIsBlockier) {
    Picture hd = Shoot("hd");
    Picture pixel = Shoot("pixel");
    ASSERT_EQ(hd.width, 540);
    ASSERT_EQ(hd.height, 960);
    ASSERT_EQ(pixel.width, 540);
    ASSERT_EQ(pixel.height, 960);
    // Smooth shading, soft shadows and multisampled edges give HD many shades.
    size_t hdColours = DistinctColours(hd), pixelColours = DistinctColours(pixel);
    EXPECT_GT(hdColours, 2000u);
    EXPECT_LT(pixelColours * 20, hdColours) << "pixel " << pixelColours << " vs hd " << hdColours;
    // The 3D view of the pixel set comes from a 90 x 160 target: 6 x 6 blocks of one colour.
    EXPECT_LT(Edges(pixel) * 3.0, Edges(hd)) << "pixel " << Edges(pixel) << " vs hd " << Edges(hd);
    // Both show the scene, not a cleared view: the sky at the top, a lit set below.
    EXPECT_NE(hd.rgb[size_t(10 * 540 + 270)], hd.rgb[size_t(700 * 540 + 270)]);
}

TEST(RenderScreenshot, NoDisplayWithoutHeadlessOptionsExplainsAndFails) {
    RunResult r = RunGame("--scene Showcase --frames 3");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(RenderScreenshot, HeadlessMakesNoGlContext) {
    RunResult r = RunGame("--headless --scene Showcase --frames 3");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("OpenGL"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace lf

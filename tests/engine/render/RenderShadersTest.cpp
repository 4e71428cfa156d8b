// The renderer's shaders compile and link for both targets: desktop GL 3.3 core and GLES 3
// (the phone's API), on SDL's offscreen driver.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"

namespace lf {
namespace {

class RenderShaders : public ::testing::TestWithParam<bool> {};

TEST_P(RenderShaders, CompileAndDrawAnEmptyFrame) {
    const bool gles = GetParam();
    Window window;
    Window::Options o;
    o.offscreen = true;
    o.visible = false;
    o.vsync = false;
    o.gles = gles;
    o.width = 64;
    o.height = 96;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
    EXPECT_EQ(Screen::width(), 64);
    {
        FrameRenderer renderer(gles);  // throws with the compiler's log if a shader fails
        Scene scene;
        renderer.Render(scene, window.drawableSize());
        auto pixels = renderer.ReadPixels(window.drawableSize());
        ASSERT_EQ(pixels.size(), size_t(64 * 96 * 4));
        EXPECT_EQ(renderer.stats().cameras, 0);
    }
    window.Close();
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth) << "closing restores the headless size";
}

INSTANTIATE_TEST_SUITE_P(Targets, RenderShaders, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Gles3" : "Gl33"); });

}  // namespace
}  // namespace lf

// Scene captures: the running loop's renderer draws the 3D view without the UI at the size asked
// for, never larger than the drawable (keeping the aspect), and nothing without a renderer.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lf {
namespace {

TEST(SceneCapture, DrawsTheSceneWithoutItsUiAtTheSizeThatFits) {
    Window window;
    Window::Options o;
    o.offscreen = true;
    o.visible = false;
    o.vsync = false;
    o.width = 270;
    o.height = 480;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
    {
        Resources::SetContentRoot(LF_CONTENT_DIR);
        Engine engine;
        RenderSettings::style(RenderStyle::HD);
        RenderSettings::msaa(false);
        Camera& cam = GameObject::Create("Main Camera").AddComponent<Camera>();
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color(0.1f, 0.2f, 0.9f, 1.0f);
        // A white panel over the whole window: a capture must not show it.
        GameObject& canvas = GameObject::CreateUI("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = GameObject::CreateUI("Panel", &canvas.transform());
        auto& rt = static_cast<RectTransform&>(panel.transform());
        rt.anchorMin({0, 0});
        rt.anchorMax({1, 1});
        rt.sizeDelta({0, 0});
        panel.AddComponent<Image>();
        engine.Frame(1.0 / 60.0);

        glm::ivec2 size(100, 200);
        EXPECT_FALSE(SceneCapture::Available());
        EXPECT_TRUE(SceneCapture::Render(size).empty());

        FrameRenderer renderer;
        // The window itself shows the panel.
        renderer.Render(engine.scene(), window.drawableSize());
        EXPECT_GT(renderer.ReadPixels(window.drawableSize())[0], 240);

        SceneCapture::Bind(&renderer, window.drawableSize());
        struct Case {
            glm::ivec2 asked, drawn;
        };
        for (const Case& c : {Case{{100, 200}, {100, 200}}, Case{{540, 960}, {270, 480}},
                              Case{{600, 300}, {270, 135}}, Case{{0, -4}, {1, 1}}}) {
            SCOPED_TRACE(testing::Message() << c.asked.x << " x " << c.asked.y);
            glm::ivec2 s = c.asked;
            const std::vector<uint8_t> px = SceneCapture::Render(s);
            EXPECT_EQ(s, c.drawn);
            ASSERT_EQ(px.size(), size_t(c.drawn.x) * size_t(c.drawn.y) * 4);
            // Every pixel is the camera's blue: no white from the UI.
            size_t white = 0, blue = 0;
            for (size_t i = 0; i < px.size(); i += 4) {
                white += px[i] > 200 && px[i + 1] > 200;
                blue += px[i] < 60 && px[i + 2] > 200;
            }
            EXPECT_EQ(white, 0u);
            EXPECT_EQ(blue, px.size() / 4);
        }
        SceneCapture::Bind(nullptr, {});
        EXPECT_FALSE(SceneCapture::Available());
    }
    window.Close();
}

}  // namespace
}  // namespace lf

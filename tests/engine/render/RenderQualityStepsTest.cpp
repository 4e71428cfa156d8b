// Each step of the HD quality ladder on SDL's offscreen driver: a tilted box's edges show
// multisampling and the upscale of a reduced render scale, while the UI, drawn after the
// upscale, keeps exact pixel edges at every step; the pixel set draws the same at every step.
#include <gtest/gtest.h>

#include <set>

#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lf {
namespace {

constexpr int kWidth = 200, kHeight = 300;

uint32_t At(const std::vector<uint8_t>& rgba, int x, int y) {
    size_t i = (size_t(y) * kWidth + size_t(x)) * 4;
    return uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2];
}

class RenderQualitySteps : public ::testing::Test {
protected:
    void TearDown() override {
        RenderSettings::Reset();
        RenderQuality::Reset();
    }

    // The scene: a red unlit box tilted 30 degrees on a blue clear colour, and a white UI square
    // at window pixels (120, 200)-(160, 240).
    void Build() {
        GameObject& camGo = GameObject::Create("Main Camera");
        camGo.transform().position({0, 0, -5});
        Camera& cam = camGo.AddComponent<Camera>();
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color(0.1f, 0.2f, 0.9f, 1.0f);
        auto red = std::make_shared<Material>();
        red->shader = ShaderKind::Unlit;
        red->color = Color(0.95f, 0.1f, 0.1f, 1.0f);
        GameObject& box = GameObject::Create("Box");
        box.transform().eulerAngles({0, 0, 30});
        box.AddComponent<MeshFilter>().sharedMesh = Resources::Load<Mesh>("Builtin/Box");
        box.AddComponent<MeshRenderer>().sharedMaterials({red});

        GameObject& canvas = GameObject::CreateUI("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& square = GameObject::CreateUI("Square", &canvas.transform());
        auto& rt = static_cast<RectTransform&>(square.transform());
        rt.anchorMin({0, 0});
        rt.anchorMax({0, 0});
        rt.pivot({0, 0});
        rt.sizeDelta({40, 40});
        rt.anchoredPosition({120, 200});
        square.AddComponent<Image>();
    }
};

TEST_F(RenderQualitySteps, EachStepDrawsItsWayAndTheUiStaysSharp) {
    Window window;
    Window::Options o;
    o.offscreen = true;
    o.visible = false;
    o.vsync = false;
    o.width = kWidth;
    o.height = kHeight;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
    {
        Resources::SetContentRoot(LF_CONTENT_DIR);
        Engine engine;
        Build();
        Log::Capture log;
        FrameRenderer renderer;
        engine.Frame(1.0 / 60.0);
        auto shoot = [&](RenderStyle style, int step) {
            RenderSettings::style(style);
            RenderQuality::current(step);
            renderer.Render(engine.scene(), window.drawableSize());
            return renderer.ReadPixels(window.drawableSize());
        };

        std::vector<uint8_t> pixelTop;
        for (int step = 0; step < RenderQuality::StepCount(); ++step) {
            SCOPED_TRACE(RenderQuality::Step(step).name);
            const QualityStep& q = RenderQuality::Step(step);
            auto hd = shoot(RenderStyle::HD, step);
            EXPECT_EQ(renderer.stats().quality, step);
            // Shades between red and blue along the box's slanted edges: none with neither
            // multisampling nor upscaling.
            std::set<uint32_t> shades;
            for (int y = 60; y < 240; ++y)
                for (int x = 20; x < 110; ++x) shades.insert(At(hd, x, y));
            const bool smooth = q.msaaSamples > 1 || q.renderScale < 1.0f;
            if (smooth)
                EXPECT_GT(shades.size(), 3u);
            else
                EXPECT_LE(shades.size(), 2u);
            // The UI square's edges land on exact window pixels at every scale.
            const uint32_t white = 0xffffff;
            EXPECT_EQ(At(hd, 120, 200), white);
            EXPECT_EQ(At(hd, 159, 239), white);
            EXPECT_NE(At(hd, 119, 220), white);
            EXPECT_NE(At(hd, 160, 220), white);
            EXPECT_NE(At(hd, 140, 240), white);

            auto pixel = shoot(RenderStyle::Pixel, step);
            if (step == 0)
                pixelTop = pixel;
            else
                EXPECT_TRUE(pixel == pixelTop) << "the pixel set changed with the quality step";
        }
        for (auto& line : log.lines())
            EXPECT_EQ(line.text.find("OpenGL error"), std::string::npos) << line.text;
    }
    window.Close();
}

}  // namespace
}  // namespace lf

// A camera with a target texture on SDL's offscreen driver: it draws a coloured box into its
// texture (not into the window), a RawImage shows the texture in the UI under a later sibling,
// and the window's camera, which skips the box's layer, shows only its own clear colour. In
// both art sets (and with a multisampled texture in HD).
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
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace lf {
namespace {

constexpr int kPreviewLayer = 9;

struct Case {
    const char* name;
    RenderStyle style;
    bool msaaTexture;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class RenderTargetCamera : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { RenderSettings::Reset(); }
};

struct Rgb {
    int r, g, b;
};

Rgb At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}
bool Reddish(Rgb c) {
    return c.r > c.g + 80 && c.r > c.b + 80;
}
bool Greenish(Rgb c) {
    return c.g > c.r + 60 && c.g > c.b + 30;
}
bool Bluish(Rgb c) {
    return c.b > c.r + 80 && c.b > c.g + 60;
}
bool Whitish(Rgb c) {
    return c.r > 220 && c.g > 220 && c.b > 220;
}

RectTransform& MakeRect(const char* name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
    GameObject& go = GameObject::CreateUI(name, &parent.transform());
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.anchorMin({0, 0});
    rt.anchorMax({0, 0});
    rt.pivot({0, 0});
    rt.sizeDelta(size);
    rt.anchoredPosition(position);
    return rt;
}

TEST_P(RenderTargetCamera, DrawsIntoItsTextureShownByARawImageNotIntoTheWindow) {
    const Case c = GetParam();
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
        RenderSettings::style(c.style);
        RenderSettings::msaa(true);

        GameObject& mainGo = GameObject::Create("Main Camera");
        mainGo.transform().position({0, 0, -5});
        Camera& main = mainGo.AddComponent<Camera>();
        main.clearFlags = CameraClearFlags::SolidColor;
        main.backgroundColor = Color(0.1f, 0.2f, 0.9f, 1.0f);
        main.cullingMask = ~(1 << kPreviewLayer);

        // The box sits in front of both cameras, on the preview layer only one of them sees.
        auto red = std::make_shared<Material>();
        red->shader = ShaderKind::Unlit;
        red->color = Color(0.95f, 0.1f, 0.1f, 1.0f);
        GameObject& box = GameObject::Create("Box");
        box.layer(kPreviewLayer);
        box.AddComponent<MeshFilter>().sharedMesh = Resources::Load<Mesh>("Builtin/Box");
        box.AddComponent<MeshRenderer>().sharedMaterials({red});

        auto texture = std::make_shared<RenderTexture>(64, 64, Texture::Filter::Linear, c.msaaTexture);
        GameObject& eyeGo = GameObject::Create("Preview Camera");
        eyeGo.layer(kPreviewLayer);
        eyeGo.transform().position({0, 0, -3});
        Camera& eye = eyeGo.AddComponent<Camera>();
        eye.clearFlags = CameraClearFlags::SolidColor;
        eye.backgroundColor = Color(0.1f, 0.8f, 0.3f, 1.0f);
        eye.cullingMask = 1 << kPreviewLayer;
        eye.targetTexture = texture;
        EXPECT_EQ(Camera::main(), &main);

        // A canvas of window pixels: the picture at (20, 40) 120 x 120, a white square over its
        // lower-left corner.
        GameObject& canvas = GameObject::CreateUI("Canvas");
        canvas.AddComponent<Canvas>();
        MakeRect("Picture", canvas, {20, 40}, {120, 120})
            .gameObject()
            .AddComponent<RawImage>()
            .texture(texture);
        MakeRect("Cover", canvas, {20, 40}, {30, 30}).gameObject().AddComponent<Image>();

        Log::Capture log;
        FrameRenderer renderer;
        engine.Frame(1.0 / 60.0);
        renderer.Render(engine.scene(), window.drawableSize());
        renderer.Render(engine.scene(), window.drawableSize());  // steady state: targets exist
        const int w = window.drawableSize().x;
        auto pixels = renderer.ReadPixels(window.drawableSize());

        EXPECT_EQ(renderer.stats().cameras, 2);
        EXPECT_EQ(renderer.stats().textureCameras, 1);
        Rgb centre = At(pixels, w, 80, 100), edge = At(pixels, w, 132, 152), cover = At(pixels, w, 30, 50);
        Rgb windowCentre = At(pixels, w, 135, 300), corner = At(pixels, w, 250, 20);
        EXPECT_TRUE(Reddish(centre)) << "the box through the texture: " << centre.r << "," << centre.g << ","
                                     << centre.b;
        EXPECT_TRUE(Greenish(edge)) << "the texture camera's clear colour: " << edge.r << "," << edge.g << ","
                                    << edge.b;
        EXPECT_TRUE(Whitish(cover)) << "a later sibling draws over the picture";
        EXPECT_TRUE(Bluish(windowCentre)) << "the window camera skips the preview layer: " << windowCentre.r
                                          << "," << windowCentre.g << "," << windowCentre.b;
        EXPECT_TRUE(Bluish(corner)) << "the texture camera never draws into the window";

        // The pixel art set draws the texture at a sixth of its size, palette-mapped, shown with
        // nearest sampling: the picture holds few colours; HD filters and smooths its edges.
        std::set<uint32_t> colours;
        for (int y = 75; y < 160; ++y)
            for (int x = 55; x < 140; ++x) {
                Rgb p = At(pixels, w, x, y);
                colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b));
            }
        if (c.style == RenderStyle::Pixel)
            EXPECT_LE(colours.size(), 3u);
        else
            EXPECT_GT(colours.size(), 4u);

        for (auto& line : log.lines())
            EXPECT_EQ(line.text.find("OpenGL error"), std::string::npos) << line.text;
    }
    window.Close();
}

INSTANTIATE_TEST_SUITE_P(ArtSets, RenderTargetCamera,
                         ::testing::Values(Case{"Hd", RenderStyle::HD, false},
                                           Case{"HdMultisampled", RenderStyle::HD, true},
                                           Case{"Pixel", RenderStyle::Pixel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf

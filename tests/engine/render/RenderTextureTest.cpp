// Render textures without a GL context: the asset and its errors, cameras that draw into one
// (never the main camera, their view sized by the texture, finite at any scale), and the
// RawImage that shows one in the UI draw list.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_access.hpp>

#include "engine/assets/ContentError.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderHooks.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf::test {
namespace {

class RenderTextureAsset : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Resources::SetContentRoot(LF_FIXTURES_DIR);
    }
    void TearDown() override {
        Resources::SetContentRoot(LF_CONTENT_DIR);
        UiFixture::TearDown();
    }
};

bool Finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

TEST_F(RenderTextureAsset, LoadsItsFieldsAndOnePathIsOneSharedInstance) {
    auto rt = Resources::Load<RenderTexture>("render/Preview");
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->width, 64);
    EXPECT_EQ(rt->height, 80);
    EXPECT_EQ(rt->filter, Texture::Filter::Nearest);
    EXPECT_TRUE(rt->msaa);
    EXPECT_TRUE(rt->pixels.empty()) << "its pixels live on the GPU";
    EXPECT_EQ(Resources::Load<RenderTexture>("render/Preview"), rt);
    // A field of type Texture (a RawImage's) gets the same texture, not a second copy.
    EXPECT_EQ(Resources::Load<Texture>("render/Preview").get(), rt.get());

    // Defaults: linear, no multisampling. The pixel art set draws a linear texture at a sixth
    // of its size, and a nearest one (already pixel-art sized) at its own.
    auto wide = Resources::Load<RenderTexture>("render/Wide");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->filter, Texture::Filter::Linear);
    EXPECT_FALSE(wide->msaa);
    EXPECT_EQ(wide->RenderSize(RenderStyle::HD), glm::ivec2(120, 60));
    EXPECT_EQ(wide->RenderSize(RenderStyle::Pixel), glm::ivec2(20, 10));
    EXPECT_EQ(rt->RenderSize(RenderStyle::Pixel), glm::ivec2(64, 80));
    EXPECT_EQ(RenderTexture(2, 2).RenderSize(RenderStyle::Pixel), glm::ivec2(1, 1)) << "never empty";
}

TEST_F(RenderTextureAsset, BadFilesNameTheFileAndTheJsonPath) {
    struct Case {
        const char* path;
        const char* file;
        const char* jsonPath;
        const char* says;
    };
    const Case cases[] = {
        {"render/BadWidth", "content/render/BadWidth.rendertexture.json", "/width", "1..4096"},
        {"render/BadHeight", "content/render/BadHeight.rendertexture.json", "/height", "whole number"},
        {"render/NoHeight", "content/render/NoHeight.rendertexture.json", "", "missing \"height\""},
        {"render/BadFilter", "content/render/BadFilter.rendertexture.json", "/filter", "\"nearest\""},
        {"render/BadMsaa", "content/render/BadMsaa.rendertexture.json", "/msaa", "true or false"},
        {"render/BadKey", "content/render/BadKey.rendertexture.json", "/samples", "unknown"},
        {"render/NotObject", "content/render/NotObject.rendertexture.json", "", "JSON object"},
        // A camera naming a texture that is not there, or a broken one.
        {"render/CameraMissingTexture", "content/render/CameraMissingTexture.prefab.json",
         "/components/0/targetTexture", "render/Missing"},
        {"render/CameraBadTexture", "content/render/BadFilter.rendertexture.json", "/filter", "\"nearest\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            if (std::string(c.path).find("Camera") != std::string::npos)
                Resources::LoadPrefab(c.path);
            else
                Resources::Load<RenderTexture>(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.jsonPath(), c.jsonPath);
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.message();
        }
    }
}

TEST_F(RenderTextureAsset, ATargetCameraIsNeverMainAndSeesThroughItsTexture) {
    auto rt = std::make_shared<RenderTexture>(200, 400);
    GameObject& previewGo = GameObject::Create("Preview");
    previewGo.tag("MainCamera");  // even tagged, and found first
    Camera& preview = previewGo.AddComponent<Camera>();
    preview.targetTexture = rt;
    EXPECT_EQ(Camera::main(), nullptr) << "a target camera is never the main camera";
    GameObject& windowGo = GameObject::Create("Window");
    Camera& window = windowGo.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &window);

    EXPECT_EQ(preview.pixelWidth(), 200);
    EXPECT_EQ(preview.pixelHeight(), 400);
    EXPECT_FLOAT_EQ(preview.aspect(), 0.5f);
    EXPECT_EQ(window.pixelWidth(), 540);
    // The ray through the texture's right edge leaves at the horizontal half angle of a view
    // half as wide as it is tall.
    previewGo.transform().position({3, 1, -2});
    Ray centre = preview.ScreenPointToRay({100, 200, 0});
    EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    Ray edge = preview.ScreenPointToRay({200, 200, 0});
    float expected = std::atan(std::tan(glm::radians(30.0f)) * 0.5f);
    EXPECT_NEAR(std::atan2(edge.direction.x, edge.direction.z), expected, 1e-4f);
    glm::vec3 p = preview.WorldToScreenPoint(edge.origin + edge.direction * 4.0f);
    EXPECT_NEAR(p.x, 200.0f, 1e-2f);
    EXPECT_NEAR(p.y, 200.0f, 1e-2f);
}

TEST_F(RenderTextureAsset, ACameraScaledWithWhatItSeesKeepsItsPictureAndStaysFiniteAtZero) {
    // A dialog scaling in from 0 carries a preview camera and its subject together.
    GameObject& dialog = GameObject::Create("Dialog");
    dialog.transform().position({270, 480, 0});
    GameObject& camGo = GameObject::Create("Eye", &dialog.transform());
    camGo.transform().localPosition({0, 0.5f, -2.5f});
    camGo.transform().localEulerAngles({5, 10, 0});
    Camera& cam = camGo.AddComponent<Camera>();
    cam.targetTexture = std::make_shared<RenderTexture>(48, 60);
    const glm::vec3 subjectLocal(0.1f, 0.8f, 0.2f);  // the head, in the dialog's space

    dialog.transform().localScale(glm::vec3(1.0f));
    const glm::vec3 atOne = cam.WorldToScreenPoint(dialog.transform().TransformPoint(subjectLocal));
    // Down to where world-space floats around (270, 480) run out of digits.
    for (float k : {0.5f, 0.02f, 100.0f}) {
        SCOPED_TRACE(k);
        dialog.transform().localScale(glm::vec3(k));
        const glm::vec3 p = cam.WorldToScreenPoint(dialog.transform().TransformPoint(subjectLocal));
        EXPECT_NEAR(p.x, atOne.x, 0.05f);
        EXPECT_NEAR(p.y, atOne.y, 0.05f);
        // The subject stays between the clip planes: they scale with the camera.
        glm::vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() *
                         glm::vec4(dialog.transform().TransformPoint(subjectLocal), 1.0f);
        EXPECT_LT(std::abs(clip.z), clip.w);
    }
    dialog.transform().localScale(glm::vec3(0.0f));
    EXPECT_TRUE(Finite(cam.worldToCameraMatrix()));
    EXPECT_TRUE(Finite(cam.projectionMatrix()));
    Ray r = cam.ScreenPointToRay({24, 30, 0});
    EXPECT_TRUE(std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.origin.z));
    EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
    Frame(3);  // a headless frame with a target camera at scale 0: nothing to draw, nothing breaks
}

TEST_F(RenderTextureAsset, RawImageDrawsItsTextureInTreeOrder) {
    for (bool pixel : {false, true}) {
        SCOPED_TRACE(pixel ? "pixel" : "hd");
        RenderSettings::style(pixel ? RenderStyle::Pixel : RenderStyle::HD);
        GameObject& canvas = MakeCanvas();
        MakeRect("Below", canvas, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}).gameObject().AddComponent<Image>();
        GameObject& frame = Instantiate(*Resources::LoadPrefab("render/RawImage"), &canvas.transform());
        RectTransform& above = MakeRect("Above", canvas, {0, 0}, {0, 0}, {150, 250}, {100, 100});
        above.gameObject().AddComponent<Image>().color(Color(0, 0, 1, 1));
        Frame();

        auto* raw = frame.GetComponent<RawImage>();
        ASSERT_NE(raw, nullptr);
        auto rt = Resources::Load<RenderTexture>("render/Preview");
        EXPECT_EQ(raw->texture().get(), rt.get());
        EXPECT_EQ(frame.GetComponentInChildren<Camera>()->targetTexture, rt) << "one texture, shared";

        UiDrawList list;
        UiRenderHooks::Fill(list);
        ASSERT_EQ(list.batches.size(), 3u) << "below, the texture, above";
        EXPECT_EQ(list.batches[0].texture, nullptr);
        EXPECT_EQ(list.batches[2].texture, nullptr);
        const UiBatch& b = list.batches[1];
        EXPECT_EQ(b.texture, rt.get());
        ASSERT_EQ(b.vertices.size(), 6u);
        // The prefab's rect, 400 x 500 units at (100, 200), at half a window pixel per unit.
        glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
        for (const UiVertex& v : b.vertices) {
            lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
            uvLo = glm::min(uvLo, v.uv), uvHi = glm::max(uvHi, v.uv);
            EXPECT_EQ(v.color, glm::vec4(1, 0.5f, 0.5f, 1));
        }
        EXPECT_EQ(lo, glm::vec2(50, 100));
        EXPECT_EQ(hi, glm::vec2(250, 350));
        EXPECT_EQ(uvLo, glm::vec2(0.25f, 0.0f)) << "uvRect [0.25, 0, 0.5, 1]";
        EXPECT_EQ(uvHi, glm::vec2(0.75f, 1.0f));
        // The lower-left corner shows the texture's lower-left: its rows are bottom-up too.
        for (const UiVertex& v : b.vertices)
            if (v.position == lo) {
                EXPECT_EQ(v.uv, uvLo);
            }
        Object::DestroyImmediate(&canvas);
    }
}

}  // namespace
}  // namespace lf::test

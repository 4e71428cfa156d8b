// The renderer's shaders compile, link and draw for both targets: desktop GL 3.3 core and
// GLES 3 (the phone's API), on SDL's offscreen driver, in both art sets.
#include <gtest/gtest.h>

#include <set>

#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lf {
namespace {

// The parameter is true for GLES 3 and false for desktop GL. The tests change the static render
// style, so it is reset after each case.
class RenderShaders : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { RenderSettings::Reset(); }
};

// A skinned box whose bone list is longer than the GPU path holds (drawn through the CPU path).
void AddManyBoneFigure() {
    auto& root = GameObject::Create("ManyBones");
    root.transform().position({0, 1, 0});
    auto mesh = BuiltinMeshes::Box();
    // Every vertex hangs on index 39, the last of the 40 bones, so a bone list cut short anywhere
    // would leave the whole box without its matrix.
    mesh->boneIndices.assign(mesh->vertices.size(), 39);
    auto& r = root.AddComponent<SkinnedMeshRenderer>();
    for (int i = 0; i < 40; ++i) r.bones.push_back(GameObject::Create("Bone", &root.transform()).transform());
    r.sharedMesh = mesh;
    // Comes last because binding takes the pose the bones are in now as their rest pose.
    r.Bind();
}

// Counts distinct RGB values and ignores alpha, so pixels that differ only in alpha count as one
// colour.
size_t DistinctColours(const std::vector<uint8_t>& rgba) {
    std::set<uint32_t> c;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        c.insert(uint32_t(rgba[i]) << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return c.size();
}

TEST_P(RenderShaders, DrawTheShowcaseInBothArtSets) {
    const bool gles = GetParam();
    Window window;
    Window::Options o;
    o.offscreen = true;
    o.visible = false;
    o.vsync = false;
    o.gles = gles;
    o.width = 270;
    o.height = 480;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
    EXPECT_EQ(Screen::width(), 270);
    {
        Resources::SetContentRoot(LF_CONTENT_DIR);
        Engine engine;
        auto scene = Resources::Load<SceneAsset>("Scenes/Showcase");
        ASSERT_TRUE(scene);
        engine.LoadScene(*scene);
        AddManyBoneFigure();
        // Capturing starts before the renderer is built, so errors logged during its setup also
        // reach the check at the end.
        Log::Capture log;
        FrameRenderer renderer(gles);  // throws with the compiler's log if a shader fails
        for (RenderStyle style : {RenderStyle::HD, RenderStyle::Pixel}) {
            // Set before the engine frame, so both the frame and the render that follows see the
            // same style.
            RenderSettings::style(style);
            engine.Frame(1.0 / 60.0);
            renderer.Render(engine.scene(), window.drawableSize());
            auto pixels = renderer.ReadPixels(window.drawableSize());
            ASSERT_EQ(pixels.size(), size_t(270 * 480 * 4));
            EXPECT_GT(DistinctColours(pixels), 10u) << "a lit scene, not a cleared view";
            EXPECT_EQ(renderer.stats().cameras, 1);
            EXPECT_GT(renderer.stats().drawCalls, 40);
        }
        // Meshes the camera cannot see are skipped.
        RenderSettings::style(RenderStyle::HD);
        // A new baseline is needed because the loop's last render used the Pixel style. No engine
        // frame runs from here on, so the scene stands still and a change in the draw count can
        // only come from the added box.
        renderer.Render(engine.scene(), window.drawableSize());
        const int before = renderer.stats().drawCalls;
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        auto& box = GameObject::Create("Box");
        // Three units behind the camera, against its forward direction, so the box must add no
        // draw call.
        box.transform().position(cam->transform().position() - cam->transform().forward() * 3.0f);
        box.AddComponent<MeshFilter>().sharedMesh = Resources::Load<Mesh>("Builtin/Box");
        // A shadow caster could be drawn in the shadow pass as well, even from behind the camera.
        // With shadows off, the box counts as exactly one draw call when visible and none when
        // not.
        box.AddComponent<MeshRenderer>().castShadows = false;
        renderer.Render(engine.scene(), window.drawableSize());
        EXPECT_EQ(renderer.stats().drawCalls, before) << "behind the camera";
        // Six units straight ahead, on the view axis. This also shows that the box can be drawn at
        // all, so the unchanged count before it was due to its position and not to a broken setup.
        box.transform().position(cam->transform().position() + cam->transform().forward() * 6.0f);
        renderer.Render(engine.scene(), window.drawableSize());
        EXPECT_EQ(renderer.stats().drawCalls, before + 1) << "in front of it";
        for (auto& line : log.lines())
            EXPECT_EQ(line.text.find("OpenGL error"), std::string::npos) << line.text;
    }
    // The renderer and engine went out of scope with the block above, so whatever they release on
    // destruction still finds the GL context open. Closing the window inside that block would
    // reverse this order.
    window.Close();
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth) << "closing restores the headless size";
}

INSTANTIATE_TEST_SUITE_P(Targets, RenderShaders, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Gles3" : "Gl33"); });

}  // namespace
}  // namespace lf

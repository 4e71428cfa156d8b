// FrameRenderer::LastFrame reports the frame drawn last by any renderer: two renderers share one
// offscreen context and take turns over scenes of different cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace lf {
namespace {

bool Same(const RenderStats& a, const RenderStats& b) {
    return a.drawCalls == b.drawCalls && a.triangles == b.triangles && a.cameras == b.cameras &&
           a.textureCameras == b.textureCameras && a.quality == b.quality;
}

// Each step grows the scene, lets one of the two renderers draw it, and compares the shared
// last-frame stats with that renderer's own. The renderer that sat out must still report the frame
// it drew itself.
TEST(RenderLastFrame, IsTheFrameOfWhicheverRendererDrewLast) {
    Window window;
    Window::Options o;
    o.offscreen = true;
    o.visible = false;
    o.vsync = false;
    o.width = 135;
    o.height = 240;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
    {
        // Everything that draws lives in this inner scope, so the renderers, engine and material
        // are destroyed while the window is still open.
        Resources::SetContentRoot(LF_CONTENT_DIR);
        Log::Capture log;
        Engine engine;
        // The style must be set before drawing, as the quality of -1 expected below belongs to the
        // pixel set.
        RenderSettings::style(RenderStyle::Pixel);
        FrameRenderer renderers[2];

        auto unlit = std::make_shared<Material>();
        unlit->shader = ShaderKind::Unlit;
        int boxes = 0, cameras = 0;
        // The count is read for the name and only then raised in the position, so Box0 is at x =
        // 0, Box1 at 0.3 and Box2 at 0.6.
        auto addBox = [&] {
            GameObject& box = GameObject::Create("Box" + std::to_string(boxes));
            box.transform().position({float(boxes++) * 0.3f, 0.0f, 0.0f});
            box.AddComponent<MeshFilter>().sharedMesh = Resources::Load<Mesh>("Builtin/Box");
            box.AddComponent<MeshRenderer>().sharedMaterials({unlit});
        };
        // The name uses the count before it is raised and the depth uses it after, so Camera0 has
        // depth 1 and Camera1 depth 2. No two cameras share a depth.
        auto addCamera = [&] {
            GameObject& go = GameObject::Create("Camera" + std::to_string(cameras++));
            go.transform().position({0.0f, 0.0f, -6.0f});
            go.AddComponent<Camera>().depth = float(cameras);
        };

        struct Step {
            int renderer;
            int addBoxes, addCameras;
        };
        // The totals after each step are 1, 4, 4 and 6 boxes with 1, 1, 2 and 2 cameras. No two
        // steps in a row draw the same scene, which the draw call check below depends on.
        const Step steps[] = {{0, 1, 1}, {1, 3, 0}, {0, 0, 1}, {1, 2, 0}};
        // Starts as default stats, which is what renderer 1 must still report at the first step,
        // before it has drawn anything.
        RenderStats previous[2];
        // No frame has a negative number of draw calls, so the first step passes the difference
        // check.
        int previousDrawCalls = -1;
        for (const Step& s : steps) {
            // The message is built before the objects are added, so it adds this step's numbers to
            // the running totals.
            SCOPED_TRACE("renderer " + std::to_string(s.renderer) + " with " +
                         std::to_string(boxes + s.addBoxes) + " boxes, " +
                         std::to_string(cameras + s.addCameras) + " cameras");
            for (int i = 0; i < s.addBoxes; ++i) addBox();
            for (int i = 0; i < s.addCameras; ++i) addCamera();
            engine.Frame(1.0 / 60.0);
            FrameRenderer& drawer = renderers[s.renderer];
            const FrameRenderer& other = renderers[1 - s.renderer];
            drawer.Render(engine.scene(), window.drawableSize());

            EXPECT_TRUE(Same(FrameRenderer::LastFrame(), drawer.stats()));
            EXPECT_TRUE(Same(other.stats(), previous[1 - s.renderer]))
                << "the other renderer's own stats stay";
            EXPECT_EQ(FrameRenderer::LastFrame().cameras, cameras);
            EXPECT_EQ(FrameRenderer::LastFrame().quality, -1) << "the pixel set";
            EXPECT_NE(FrameRenderer::LastFrame().drawCalls, previousDrawCalls)
                << "every step costs differently";
            previousDrawCalls = FrameRenderer::LastFrame().drawCalls;
            // Stored only after the checks, so at the next step it is the value the idle renderer
            // is held to.
            previous[s.renderer] = drawer.stats();
        }
        EXPECT_EQ(log.CountLevel(Log::Level::Warning), 0);
    }
    RenderSettings::Reset();
}

}  // namespace
}  // namespace lf

/*
 * Checks, without a window, the size of the low-resolution target derived from a window size, and
 * that the application's style option selects the art set. The size cases are a plain table of
 * inputs and results. The style cases boot an Application and run it, and because the style is
 * static state, their fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/render/RenderSettings.h"

namespace lf {
namespace {

struct TargetCase {
    glm::ivec2 window;
    glm::ivec2 target;
};

class RenderPixelTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RenderPixelTarget, SixthOfTheHeightKeepingTheAspect) {
    EXPECT_EQ(RenderSettings::PixelTargetSize(GetParam().window), GetParam().target);
}

// The height is rounded first and the width follows from it: 965 / 6 gives 161, while 100 x 7
// gives height 1 and width 100 / 7, so 14 and not 17. An empty window still gets a 1 x 1 target.
INSTANTIATE_TEST_SUITE_P(Sizes, RenderPixelTarget,
                         ::testing::Values(TargetCase{{540, 960}, {90, 160}},
                                           TargetCase{{1080, 1920}, {180, 320}},
                                           TargetCase{{960, 540}, {160, 90}},
                                           TargetCase{{541, 965}, {90, 161}}, TargetCase{{100, 7}, {14, 1}},
                                           TargetCase{{0, 0}, {1, 1}}));

class RenderStyleOption : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { RenderSettings::Reset(); }
};

TEST_P(RenderStyleOption, StyleOptionSetsTheArtSetHeadless) {
    const std::string style = GetParam();
    // Starting from the opposite style means the check after Boot cannot pass on a value that was
    // already there.
    RenderSettings::style(style == "hd" ? RenderStyle::Pixel : RenderStyle::HD);  // the other one
    AppOptions o;
    o.headless = true;
    o.contentDir = LF_CONTENT_DIR;
    o.scene = "Showcase";
    o.style = style;
    o.seed = 1;
    o.frames = 3;
    Application app(o);
    app.Boot();
    EXPECT_EQ(RenderSettings::style(), style == "hd" ? RenderStyle::HD : RenderStyle::Pixel);
    EXPECT_EQ(app.Run(), 0);  // three headless frames, no GL needed for the scene's renderers
}

INSTANTIATE_TEST_SUITE_P(Styles, RenderStyleOption, ::testing::Values("hd", "pixel"));

}  // namespace
}  // namespace lf

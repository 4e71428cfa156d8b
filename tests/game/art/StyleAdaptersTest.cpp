// The style adapters of single objects, in both art sets: the sprite and font swaps at creation,
// the show-in-one-style switch and the camera offset on the first frame, and a clear warning
// (no crash) when the object lacks what the adapter works on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/assets/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rig/CameraOffset.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/art/GameMaster.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

struct StyleRun {
    const char* style;  ///< `--style`
    GameInfor expected;
};

void PrintTo(const StyleRun& run, std::ostream* os) {
    *os << run.style;
}

std::string RunName(const ::testing::TestParamInfo<StyleRun>& info) {
    return info.param.style;
}

class StyleAdapters : public ::testing::TestWithParam<StyleRun> {
protected:
    /// Boots the fixture scene of the adapters in the case's style (creation handlers only).
    void Boot(const fs::path& contentDir = {}) {
        harness_.reset();
        lftest::GameHarness::Options o;
        o.scene = "StyleAdapters";
        o.style = GetParam().style;
        if (contentDir.empty())
            o.fixtures = fs::path(LF_FIXTURES_DIR) / "tools";
        else
            o.contentDir = contentDir;
        harness_ = std::make_unique<lftest::GameHarness>(o);
        ASSERT_EQ(GameMaster::style, GetParam().expected);
    }
    void TearDown() override { harness_.reset(); }

    bool pixel() const { return GetParam().expected == GameInfor::GC_PIXEL; }
    lftest::GameHarness& h() { return *harness_; }
    /// A root of the scene by name, active or not, or an object by path below it.
    lf::GameObject& Obj(const std::string& root, const std::string& below = "") {
        for (lf::Transform* r : h().scene().roots())
            if (r->gameObject().name() == root) {
                lf::Transform* t = below.empty() ? r : r->Find(below);
                if (t) return t->gameObject();
            }
        ADD_FAILURE() << "no object " << root << "/" << below;
        throw std::runtime_error("missing fixture object");
    }

private:
    std::unique_ptr<lftest::GameHarness> harness_;
};

TEST_P(StyleAdapters, SpriteAndFontChangeAtCreation) {
    Boot();
    auto* image = Obj("Canvas", "SpriteSwap").GetComponent<lf::Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_EQ(image->sprite()->resourcePath(),
              pixel() ? "UI/Sprites/btn_enable_ios" : "UI/Sprites/btn_enable");

    auto* text = Obj("Canvas", "FontSwap").GetComponent<lf::Text>();
    ASSERT_TRUE(text && text->font());
    EXPECT_EQ(text->font()->resourcePath(), pixel() ? "Fonts/iosFont" : "Fonts/DejaVuSans-Bold");
}

TEST_P(StyleAdapters, ObjectsShowInTheirStyleFromTheFirstFrameAndInactiveOnesNeverAct) {
    Boot();
    lf::Ref<lf::GameObject> showHd(Obj("ShowHd")), showPixel(Obj("ShowPixel"));
    lf::Ref<lf::GameObject> inactiveHd(Obj("InactiveHd")), inactivePixel(Obj("InactivePixel"));
    // Creation leaves them all as the scene has them.
    EXPECT_TRUE(showHd->activeSelf());
    EXPECT_TRUE(showPixel->activeSelf());

    h().StepFrames(1);
    EXPECT_EQ(showHd->activeSelf(), !pixel());
    EXPECT_EQ(showPixel->activeSelf(), pixel());
    // An object that starts inactive has no first frame: it stays hidden even in its own style.
    EXPECT_FALSE(inactiveHd->activeSelf());
    EXPECT_FALSE(inactivePixel->activeSelf());
    h().StepFrames(5);
    EXPECT_EQ(showHd->activeSelf(), !pixel());
    EXPECT_EQ(showPixel->activeSelf(), pixel());
    EXPECT_FALSE(inactiveHd->activeSelf());
    EXPECT_FALSE(inactivePixel->activeSelf());
}

TEST_P(StyleAdapters, TheOffsetOfItsStyleReachesTheCameraOnTheFirstFrameAndTheOtherStyleTouchesNothing) {
    Boot();
    lf::GameObject& rigHd = Obj("RigHd");
    lf::GameObject& rigPixel = Obj("RigPixel");
    EXPECT_EQ(rigHd.GetComponent<lf::CameraOffset>(), nullptr);  // first frame, not creation

    h().StepFrames(1);
    auto hdOffsets = rigHd.GetComponents<lf::CameraOffset>();
    auto pixelOffsets = rigPixel.GetComponents<lf::CameraOffset>();
    ASSERT_EQ(pixelOffsets.size(), 1u);  // the existing extension is reused, never doubled
    if (pixel()) {
        EXPECT_TRUE(hdOffsets.empty());
        EXPECT_EQ(pixelOffsets[0]->offset, glm::vec3(-1.0f, 0.5f, 0.0f));
    } else {
        ASSERT_EQ(hdOffsets.size(), 1u);
        EXPECT_EQ(hdOffsets[0]->offset, glm::vec3(0.5f, 1.0f, -2.0f));
        EXPECT_EQ(pixelOffsets[0]->offset, glm::vec3(1.0f, 2.0f, 3.0f));
    }
}

TEST_P(StyleAdapters, AMissingImageTextOrCameraIsAWarningNamingTheObject) {
    Boot();
    h().StepFrames(2);
    const auto& log = h().log();
    EXPECT_EQ(log.CountContaining("AndroidOrIosChangeSprite on 'NoImage': no Image"), 1);
    EXPECT_EQ(log.CountContaining("ChangeIosFont on 'NoText': no Text"), 1);
    // Only the rig of the running style looks for its camera.
    EXPECT_EQ(log.CountContaining("AddCinemachineOffset on 'NoCameraHd': no VirtualCamera"), pixel() ? 0 : 1);
    EXPECT_EQ(log.CountContaining("AddCinemachineOffset on 'NoCameraPixel': no VirtualCamera"),
              pixel() ? 1 : 0);
    EXPECT_EQ(log.CountLevel(lf::Log::Level::Error), 0);
    EXPECT_EQ(log.CountLevel(lf::Log::Level::Warning), 3);
}

// Over a content folder whose pixel font is not a font, the start fails in either set, naming
// the font: all run-time content is read before the first frame, whichever set will use it.
TEST_P(StyleAdapters, ADamagedPixelFontStopsTheStartInEitherSet) {
    lftest::TempDir content;
    lftest::OverlayContent(lftest::ContentDir(), fs::path(LF_FIXTURES_DIR) / "tools", content.path());
    const fs::path fonts = content.path() / "Fonts";
    const fs::path realFonts = fs::read_symlink(fonts);
    fs::remove(fonts);
    fs::create_directory(fonts);
    for (const auto& e : fs::directory_iterator(realFonts))
        if (e.path().filename() != "iosFont.ttf") fs::create_symlink(e.path(), fonts / e.path().filename());
    content.Write("Fonts/iosFont.ttf", "not a font at all");

    try {
        Boot(content.path());
        ADD_FAILURE() << "the game started";
    } catch (const lf::ContentError& e) {
        EXPECT_EQ(e.file(), "content/Fonts/iosFont.ttf");
        EXPECT_EQ(e.message(), "not a TrueType font");
    }
    EXPECT_EQ(lftest::ReadFile(fonts / "iosFont.ttf"), "not a font at all");
}

INSTANTIATE_TEST_SUITE_P(BothStyles, StyleAdapters,
                         ::testing::Values(StyleRun{"hd", GameInfor::GC_HD},
                                           StyleRun{"pixel", GameInfor::GC_PIXEL}),
                         RunName);

}  // namespace

// The shop's preview character in the whole game: a still, physics-free ragdoll on the Preview
// layer inside a dialog that scales in from 0, that the level's drag cannot hit, that cannot die,
// and that wears the skin UpdateSkin gives it; in both art sets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/rig/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/HumanSelect.h"
#include "game/manager/GameManager.h"
#include "tests/support/Harness.h"

namespace gameplaytest {
namespace {

// Boots the game once per art set, builds a dialog by hand under the Fw canvas, puts the preview
// prefab into it and watches it for five seconds while the dialog grows from scale 0. Only then
// does it look for the character in the physics world, try to kill it and change its skin. The
// wiring checks come first because the later steps dereference the camera, model and pelvis found
// there. The second suite loads a ready-made scene instead and checks which of its two previews is
// active and that the log stays empty of errors and warnings.
constexpr int kPreviewLayer = 9;

// Inverting a matrix under a zero scale divides by zero, and the bad value can land in any
// element, so all sixteen are checked for NaN and infinity.
bool Finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// Walks up the parent chain and compares addresses. The root itself counts as being under the
// root, and a null object gives false.
bool Under(const lf::GameObject* go, const lf::Transform& root) {
    for (const lf::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

// One row of the parameterised suite. The name serves both as the harness style and as the suffix
// of the test's name; skin3 is the body material expected once skin 3 is chosen.
struct Style {
    const char* name;
    const char* prefab;
    const char* skin3;
};

class ShopPreview : public ::testing::TestWithParam<Style> {};

TEST_P(ShopPreview, StaysStillOutOfTheLevelWhileItsDialogScalesInAndWearsTheBoughtSkin) {
    const Style style = GetParam();
    lftest::GameHarness::Options o;
    o.style = style.name;
    lftest::GameHarness h(o);
    h.StepFrames(2);
    lf::GameObject* canvas = h.scene().Find("Fw/Canvas");
    ASSERT_NE(canvas, nullptr);

    // A dialog at the window's centre, scaled to 0, with a 560 x 700 frame for the preview.
    lf::GameObject& dialog = lf::GameObject::CreateUI("Dialog", &canvas->transform());
    // Objects made by CreateUI carry a RectTransform. The cast relies on that, as a static_cast
    // checks nothing at run time.
    auto& dialogRect = static_cast<lf::RectTransform&>(dialog.transform());
    // The scale is 0 before the prefab is instantiated, so the preview also starts up under a
    // degenerate parent, not just its later frames.
    dialogRect.localScale(glm::vec3(0.0f));
    lf::GameObject& frame = lf::GameObject::CreateUI("Frame", &dialog.transform());
    static_cast<lf::RectTransform&>(frame.transform()).sizeDelta({560, 700});
    lf::GameObject* prefab = lf::Resources::LoadPrefab(style.prefab);
    ASSERT_NE(prefab, nullptr);
    lf::GameObject& preview = lf::Instantiate(*prefab, &frame.transform());

    auto* raw = preview.GetComponent<lf::RawImage>();
    ASSERT_NE(raw, nullptr);
    auto* camera = preview.GetComponentInChildren<lf::Camera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(raw->texture().get(), camera->targetTexture.get()) << "the image shows what the camera draws";
    // The mask holds one bit per layer, and equality means this camera draws layer 9 and nothing
    // else (1 << 9 = 512). For the main camera below only that one bit has to be clear.
    EXPECT_EQ(camera->cullingMask, 1 << kPreviewLayer);
    ASSERT_NE(lf::Camera::main(), nullptr);
    EXPECT_EQ(lf::Camera::main()->name(), "Main Camera");
    EXPECT_EQ(lf::Camera::main()->cullingMask & (1 << kPreviewLayer), 0) << "the level does not see it";

    auto* select = preview.GetComponentInChildren<HumanSelect>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->usedModel.get(),
              std::string(style.name) == "hd" ? select->oldModel.get() : select->newModel.get());
    Human* human = select->usedModel->GetComponent<Human>();
    ASSERT_NE(human, nullptr);
    EXPECT_TRUE(human->preview);
    lf::Transform* stage = preview.transform().Find("Stage");
    ASSERT_NE(stage, nullptr);
    lf::Transform* pelvis = human->transform().Find("Model/Bip001 Pelvis");
    ASSERT_NE(pelvis, nullptr);
    // The local position is kept because the world position changes with the dialog's scale even
    // when the ragdoll holds still.
    const glm::vec3 pelvisLocal = pelvis->localPosition();

    // Scale the dialog in over 0.4 s, then hold it for the rest of 5 s of game time.
    const int frames = 5 * 60;
    const float start = lf::Time::time();
    int nonFinite = 0;
    for (int i = 0; i < frames; ++i) {
        // Frame 0 runs at exactly 0, frame 12 at 0.5, and from frame 24 on the scale is clamped to
        // 1.
        float s = std::min(1.0f, float(i) / 24.0f);
        dialogRect.localScale(glm::vec3(s));
        h.StepFrames(1);
        // Five matrices are checked in each of 300 frames. Counting the bad ones gives a single
        // failure message instead of up to 1500.
        for (lf::Transform* t : std::vector<lf::Transform*>{pelvis, stage, &camera->transform()})
            nonFinite += !Finite(t->localToWorldMatrix());
        nonFinite += !Finite(camera->worldToCameraMatrix()) + !Finite(camera->projectionMatrix());
    }
    EXPECT_EQ(nonFinite, 0);
    // 300 frames at 60 per second make 5 s. Had the clock stood still, the check below that
    // nothing fell would prove nothing.
    EXPECT_NEAR(lf::Time::time() - start, 5.0f, 0.05f);

    // No body entered the physics world: nothing fell, nothing can be hit.
    EXPECT_LT(glm::distance(pelvis->localPosition(), pelvisLocal), 1e-6f) << "it did not fall";
    // Dividing by the stage's world scale turns the distance into stage units, so the result does
    // not depend on the canvas size. It has to wait until the dialog has grown, since at scale 0
    // this would divide by zero.
    const float heightInStage = (pelvis->position().y - stage->position().y) / stage->lossyScale().y;
    EXPECT_NEAR(heightInStage, 0.42f, 0.05f) << "the pelvis stands where the prefab puts it";
    for (auto* body : human->GetComponentsInChildren<lf::Rigidbody>(true)) EXPECT_EQ(body->record(), nullptr);
    for (auto* c : human->GetComponentsInChildren<lf::Collider>(true)) EXPECT_FALSE(c->isActiveAndEnabled());
    for (auto* r : preview.GetComponentsInChildren<lf::Renderer>(true))
        EXPECT_EQ(r->gameObject().layer(), kPreviewLayer) << r->name();
    const glm::vec3 target = pelvis->position();
    // The ray starts 5000 units before the pelvis and runs through it along z, on all layers and
    // with triggers included, so no filter can hide a hit on the preview. Hits on other objects
    // are allowed.
    for (const lf::RaycastHit& hit :
         lf::Physics::RaycastAll(target - glm::vec3(0, 0, 5000), glm::vec3(0, 0, 1), lf::Physics::kInfinity,
                                 lf::Physics::kAllLayers, lf::QueryTriggerInteraction::Collide))
        EXPECT_FALSE(Under(hit.gameObject.get(), preview.transform()))
            << "a ray hit " << hit.gameObject->name();

    // It poses itself, cannot die, and re-skins on UpdateSkin.
    ASSERT_TRUE(human->animator);
    EXPECT_FALSE(human->animator->drivenByPuppet());
    EXPECT_EQ(human->animator->currentState(), "idle");
    // Death is called directly, and two frames pass before the check so that a reaction delayed to
    // the next frame would show as well.
    human->Death();
    h.StepFrames(2);
    EXPECT_TRUE(human->status);
    GameManager::I->skinId(3);
    // UpdateSkin takes no argument, so the skin id has to be set on the GameManager before the
    // call.
    human->UpdateSkin();
    EXPECT_EQ(human->body->sharedMaterial()->resourcePath(), style.skin3);
    EXPECT_TRUE(human->skins[3].decorations[0]->activeSelf());
    // Skin 0 may have no decorations. The expression is then false without indexing the empty
    // list; otherwise its first decoration must have been switched off.
    EXPECT_FALSE(human->skins[0].decorations.empty() ? false : human->skins[0].decorations[0]->activeSelf());
    // Checked last, so it covers the boot, the scaling, the Death call and the change of skin.
    EXPECT_EQ(h.log().CountLevel(lf::Log::Level::Error), 0);
}

// The lambda names each case after its style. GoogleTest needs these names to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ArtSets, ShopPreview,
                         ::testing::Values(Style{"hd", "UI/Prefab/ShopPreview", "Materials/Skins/Body_3"},
                                           Style{"pixel", "UI/Prefab/ShopPreview_ios",
                                                 "SkinIcon/Materials/ios_Body_3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShopPreviewSample, ThePreviewTestSceneRunsHeadlessInBothStyles) {
    for (std::string style : {"hd", "pixel"}) {
        SCOPED_TRACE(style);
        lftest::GameHarness::Options o;
        o.scene = "PreviewTest";
        o.style = style;
        lftest::GameHarness h(o);
        h.StepFrames(60);
        lf::GameObject* frame = h.scene().Find("Canvas/Dialog/Frame");
        ASSERT_NE(frame, nullptr);
        lf::Transform* hd = frame->transform().Find("ShopPreview");
        lf::Transform* pixel = frame->transform().Find("ShopPreview_ios");
        ASSERT_TRUE(hd && pixel);
        // Both previews exist in the scene in either style, and the style decides which one is
        // active: for "hd" these two lines expect true and false, for "pixel" the reverse.
        EXPECT_EQ(hd->gameObject().activeInHierarchy(), style == "hd");
        EXPECT_EQ(pixel->gameObject().activeInHierarchy(), style == "pixel");
        EXPECT_EQ(h.log().CountLevel(lf::Log::Level::Error), 0);
        EXPECT_EQ(h.log().CountLevel(lf::Log::Level::Warning), 0);
    }
}

}  // namespace
}  // namespace gameplaytest

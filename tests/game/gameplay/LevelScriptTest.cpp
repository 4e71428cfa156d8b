// A level's declarative set-up: start states, posing forces off, bone welds, mesh replacements
// by art set, and the camera target.
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rig/Animator.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "game/gameplay/LevelEvent.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

class LevelScript : public GameplayScene {
protected:
    Human& Named(const std::string& n) { return *h().scene().Find(n)->GetComponentInChildren<Human>(); }
};

TEST_F(LevelScript, StatesForcesWeldsMeshesAndCameraFollowTheLevelsSetUp) {
    Boot("Fixtures/Levels/ScriptFixture");
    h().StepFrames(2);
    Human& sitter = Named("Sitter");
    Human& waver = Named("Waver");
    EXPECT_EQ(sitter.clip, "sit");
    EXPECT_EQ(sitter.animator->currentState(), "sit");
    EXPECT_EQ(waver.animator->currentState(), "wave");
    for (auto* f : sitter.GetComponentsInChildren<lf::ConstantForce>())
        EXPECT_EQ(f->force(), glm::vec3(0.0f));
    bool someForce = false;
    for (auto* f : waver.GetComponentsInChildren<lf::ConstantForce>())
        someForce |= f->force() != glm::vec3(0.0f);
    EXPECT_TRUE(someForce);  // without notConstantForce the forces keep their values

    lf::Transform* a = LevelEvent::FindBone(sitter.transform(), "Bip001 L Forearm");
    lf::Transform* b = LevelEvent::FindBone(waver.transform(), "Bip001 R Forearm");
    ASSERT_TRUE(a && b);
    auto joints = a->GetComponents<lf::ConfigurableJoint>();
    ASSERT_EQ(joints.size(), 2u);  // the arm's own joint and the weld
    lf::ConfigurableJoint& weld = *joints.back();
    EXPECT_EQ(weld.connectedBody().get(), b->GetComponent<lf::Rigidbody>());
    EXPECT_EQ(weld.xMotion(), lf::ConfigurableJointMotion::Locked);
    EXPECT_EQ(weld.connectedAnchor(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(weld.breakForce(), 1e9f);
    h().StepSeconds(1.0);
    // Held together (within what the arms' own joints and muscles leave to the solver).
    EXPECT_LT(glm::distance(a->position(), b->position()), 0.1f);

    auto* prop = h().scene().Find("Prop");
    EXPECT_EQ(prop->GetComponent<lf::MeshFilter>()->sharedMesh->resourcePath(), "Builtin/Sphere");
    EXPECT_EQ(prop->GetComponent<lf::MeshRenderer>()->sharedMaterial()->resourcePath(),
              "Materials/Showcase/Ball");

    // No target group in this level: the camera follows the named bone of the named character.
    auto* vcam = h().scene().FindObjectOfType<lf::VirtualCamera>();
    EXPECT_EQ(vcam->follow.get(), LevelEvent::FindBone(waver.transform(), "Bip001 Head"));
}

TEST_F(LevelScript, WithoutALevelEventTheFirstCharactersPelvisFillsTheFirstEmptyGroupSlot) {
    Boot("Fixtures/Levels/BladeFixture");
    auto* group = h().scene().FindObjectOfType<lf::TargetGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->targets[0].target.get(), LevelEvent::FindBone(Character().transform(), "Bip001 Pelvis"));
    EXPECT_FLOAT_EQ(group->targets[0].radius, 0.7f);  // weight and radius stay
    lf::Transform* knifeBase = group->targets[1].target.get();
    // A group with no empty slot, and a camera whose follow target is set, stay as they are.
    LevelEvent::FixCamera(LevelRoot::I->content->GetChild(0)->transform(), nullptr);
    EXPECT_EQ(group->targets[1].target.get(), knifeBase);
    auto* vcam = h().scene().FindObjectOfType<lf::VirtualCamera>();
    lf::Transform* before = vcam->follow.get();
    group->targets.clear();
    lf::Object::DestroyImmediate(group);
    LevelEvent::FixCamera(LevelRoot::I->content->GetChild(0)->transform(), nullptr);
    EXPECT_EQ(vcam->follow.get(), before);
}

TEST(LevelScriptStyle, ThePixelArtSetTakesTheIosPairWhenItIsComplete) {
    lftest::GameHarness::Options o;
    o.style = "pixel";
    o.fixtures = std::filesystem::path(LF_FIXTURES_DIR) / "gameplay";
    lftest::GameHarness h(o);
    h.StepFrames(2);
    lf::GameObject& level = lf::Instantiate(*lf::Resources::LoadPrefab("Fixtures/Levels/ScriptFixture"));
    h.StepFrames(2);
    lf::Transform* prop = level.transform().Find("Prop");
    EXPECT_EQ(prop->GetComponent<lf::MeshFilter>()->sharedMesh->resourcePath(), "Builtin/Cylinder");
    EXPECT_EQ(prop->GetComponent<lf::MeshRenderer>()->sharedMaterial()->resourcePath(),
              "Materials/Showcase/SocketYellow");
}

}  // namespace
}  // namespace gameplaytest

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/SpikeFloor.h"
#include "tests/support/Harness.h"

namespace {

/// Height of the bed's resting tips over its origin, meters along its up: where a body lying on
/// the bed is held.
float RestingTips(SpikeFloor& bed) {
    float top = -1e9f;
    for (lf::BoxCollider* box : bed.GetComponentsInChildren<lf::BoxCollider>()) {
        const lf::Transform& t = box->transform();
        const float half = box->size().y * 0.5f * t.localScale().y;
        top = std::max(top, bed.transform().InverseTransformPoint(t.position()).y + half);
    }
    return top;
}

// The resting bed is what a player sees at a level's start. In both art sets and both ways up
// (on a floor, hung from a ceiling) nothing drawn may stand over the resting tips (it would hide
// a body lying on them) or out of the back of the base (the floor hides it, a ceiling does not),
// and nothing drawn collides.
TEST(SpikeLooks, AtRestEveryLookStaysBetweenTheBaseAndTheTips) {
    struct Case {
        const char* style;
        const char* kept;
        const char* dropped;
        glm::vec3 position;
        glm::vec3 rotation;
    };
    const Case cases[] = {
        {"hd", "LookHD", "LookPixel", {0.6f, 0.0f, -0.38f}, {0.0f, 0.0f, 0.0f}},
        {"pixel", "LookPixel", "LookHD", {0.6f, 0.0f, -0.38f}, {0.0f, 0.0f, 0.0f}},
        {"hd", "LookHD", "LookPixel", {0.3f, 5.6f, -0.38f}, {0.0f, 0.0f, 180.0f}},
        {"pixel", "LookPixel", "LookHD", {0.3f, 5.6f, -0.38f}, {0.0f, 0.0f, 180.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " turned " << c.rotation.z);
        lftest::GameHarness::Options o;
        o.style = c.style;
        lftest::GameHarness h(o);
        h.StepFrames(2);
        const lf::GameObject* prefab = lf::Resources::LoadPrefab("Prefabs/Hazards/SpikeFloor");
        ASSERT_NE(prefab, nullptr);
        lf::GameObject& go = h.scene().Instantiate(*prefab);
        go.transform().position(c.position);
        go.transform().eulerAngles(c.rotation);
        h.StepFrames(3);
        auto* bed = go.GetComponent<SpikeFloor>();
        ASSERT_NE(bed, nullptr);
        lf::Transform* look = go.transform().Find(c.kept);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(go.transform().Find(c.dropped), nullptr);

        const float tips = RestingTips(*bed);
        EXPECT_NEAR(tips, 0.16f, 0.005f);
        int drawn = 0;
        for (lf::MeshRenderer* r : go.GetComponentsInChildren<lf::MeshRenderer>()) {
            SCOPED_TRACE(r->gameObject().name());
            const lf::Bounds b = r->bounds();
            const lf::Transform& bedT = go.transform();
            const float y0 = bedT.InverseTransformPoint(b.min).y;
            const float y1 = bedT.InverseTransformPoint(b.max).y;
            EXPECT_GE(std::min(y0, y1), -0.002f) << "out of the back of the base";
            EXPECT_LE(std::max(y0, y1), tips + 0.011f) << "over the resting tips";
            EXPECT_EQ(r->GetComponent<lf::Collider>(), nullptr);
            ++drawn;
        }
        // The look that reads as spikes is there: one mesh or more per spike shown.
        EXPECT_GE(int(look->GetComponentsInChildren<lf::MeshRenderer>().size()), 4);
        EXPECT_GT(drawn, 4);
    }
}

}  // namespace

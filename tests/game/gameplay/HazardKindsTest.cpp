// The level hazards built on the contact rule: the saw, the crusher, the spike bed, the bouncer
// and the explosive barrel, each in a small room of its own.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/Body.h"
#include "game/gameplay/Bouncer.h"
#include "game/gameplay/Crusher.h"
#include "game/gameplay/ExplosiveBarrel.h"
#include "game/gameplay/SawBlade.h"
#include "game/gameplay/SpikeFloor.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

class HazardKinds : public GameplayScene {
protected:
    /// Parts of `human` whose joint is torn (every motion free).
    int TornParts(Human& human) {
        int torn = 0;
        for (Body* b : human.GetComponentsInChildren<Body>()) {
            auto* j = b->GetComponent<lf::ConfigurableJoint>();
            if (!j) continue;
            bool free = true;
            for (int i = 0; i < 6; ++i) free = free && j->motion(i) == lf::ConfigurableJointMotion::Free;
            torn += free;
        }
        return torn;
    }
    /// The lowest point of any part of `human` (the bottom of its parts' centres), meters.
    float Lowest(Human& human) {
        float y = 1e9f;
        for (Body* b : human.GetComponentsInChildren<Body>()) y = std::min(y, b->transform().position().y);
        return y;
    }
    float Pelvis(Human& human) {
        return human.GetComponentInChildren<lf::Rigidbody>()->transform().position().y;
    }
    /// Lifts the character by its head to `at` and holds it until it hangs still.
    void LiftTo(Human& human, glm::vec3 at) {
        bot_ = std::make_unique<lftest::DragBot>(Bot());
        bot_->Press(Bone(human, kHead).position());
        bot_->MoveOver(at, 50);
        bot_->Hold(50);
    }
    void LetGo() { bot_->Release(); }
    /// A loose box of `mass` kg at `at`.
    lf::Rigidbody& Crate(glm::vec3 at, float mass, bool gravity = true) {
        lf::GameObject& go = h().scene().CreateGameObject("Crate");
        go.transform().position(at);
        go.transform().localScale(glm::vec3(0.2f));
        go.AddComponent<lf::BoxCollider>();
        auto& rb = go.AddComponent<lf::Rigidbody>();
        rb.mass(mass);
        rb.useGravity(gravity);
        return rb;
    }
    std::unique_ptr<lftest::DragBot> bot_;
};

TEST_F(HazardKinds, TheSawKillsWhatFallsOnItAndTearsIt) {
    struct Case {
        float x;      ///< where the character is let go over
        float headY;  ///< how high its head is held (the same drop over the saw's top and the floor)
        bool dies;    ///< it lands on the saw (x 0.5, top 0.95 m) or on the floor beside it
    };
    const Case cases[] = {
        {0.5f, 2.6f, true}, {-0.6f, 1.65f, false}, {0.5f, 3.0f, true}, {-0.6f, 2.05f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.headY);
        Boot("Fixtures/Levels/SawFixture");
        Human& human = Character();
        h().StepSeconds(1.2);
        LiftTo(human, {c.x, c.headY, 0.0f});
        LetGo();
        h().StepSeconds(3.0);
        EXPECT_EQ(!human.status, c.dies);
        if (c.dies)
            EXPECT_GE(TornParts(human), 1);
        else
            EXPECT_EQ(TornParts(human), 0);
        TearDown();
    }
}

TEST_F(HazardKinds, TheCrusherKillsUnderItAndNotBesideIt) {
    struct Case {
        bool under;      ///< dropped under the block (else left standing beside it)
        float interval;  ///< the block's timer (0: no timer)
        bool sense;      ///< it slams on a character under it
        bool dies;
    };
    // The third case is the drop alone, with the block kept up: it does not kill.
    const Case cases[] = {{true, 0.0f, true, true},
                          {false, 0.0f, true, false},
                          {true, 0.0f, false, false},
                          {false, 1.0f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.under << " " << c.interval);
        Boot("Fixtures/Levels/CrusherFixture");
        Human& human = Character();
        auto* crusher = h().scene().Find("Crusher")->GetComponentInChildren<Crusher>();
        crusher->interval = c.interval;
        crusher->sense = c.sense;
        h().StepSeconds(1.2);
        if (c.under) {
            LiftTo(human, {0.5f, 1.1f, 0.0f});
            LetGo();
        }
        h().StepSeconds(5.0);
        EXPECT_EQ(!human.status, c.dies);
        // Beside it, the sensing block stays up; on its timer it slams beside the character.
        EXPECT_EQ(crusher->slams() > 0, (c.under && c.sense) || c.interval > 0.0f) << crusher->slams();
        TearDown();
    }
}

TEST_F(HazardKinds, TheSpikesKillADropTheFloorBesideThemTakes) {
    // A grid of drops from the heights players lift to: over the bed (x 0.6, spikes from 0.075 to
    // 1.2; a drop nearer its ends lands half on the floor) and over the plain floor beside it,
    // from as high over the floor as over the tips. The kill must not depend on where a leg lands.
    struct Case {
        const char* where;
        std::vector<float> xs;
        float tips;     ///< height of the landing: the out tips or the floor (the same drop)
        float minRate;  ///< share of the grid that must die
        float maxRate;
    };
    const std::vector<float> heads = {2.1f, 2.3f, 2.5f, 2.7f, 2.9f};
    const Case cases[] = {{"bed", {0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 1.05f}, 0.46f, 0.9f, 1.0f},
                          {"floor", {-0.7f, -0.5f}, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        int kills = 0, drops = 0;
        std::string missed;
        for (float x : c.xs)
            for (float head : heads) {
                Boot("Fixtures/Levels/SpikeFixture");
                Human& human = Character();
                h().StepSeconds(1.2);
                LiftTo(human, {x, head - 0.46f + c.tips, 0.0f});
                LetGo();
                h().StepSeconds(3.0);
                kills += !human.status;
                ++drops;
                if (human.status == (c.maxRate > 0.0f)) missed += fmt::format(" ({} {})", x, head);
                TearDown();
            }
        const float rate = float(kills) / float(drops);
        EXPECT_GE(rate, c.minRate) << c.where << ": " << kills << " of " << drops << missed;
        EXPECT_LE(rate, c.maxRate) << c.where << ": " << kills << " of " << drops << missed;
    }
}

TEST_F(HazardKinds, TheSpikesLetACharacterSetDownGentlyRestOnThem) {
    struct Case {
        float x;
        float headY;  ///< feet just over the tips at rest, so it stands, then slumps onto the bed
    };
    const Case cases[] = {{0.6f, 0.9f}, {0.3f, 0.95f}, {0.9f, 0.85f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.headY);
        Boot("Fixtures/Levels/SpikeFixture");
        Human& human = Character();
        auto* bed = h().scene().Find("SpikeFloor")->GetComponentInChildren<SpikeFloor>();
        h().StepSeconds(1.2);
        LiftTo(human, {c.x, c.headY, 0.0f});
        LetGo();
        h().StepSeconds(4.0);
        EXPECT_TRUE(human.status);
        EXPECT_EQ(bed->springs(), 0);
        EXPECT_LT(Lowest(human), 0.6f);  // it came to rest on the bed, not beside it
        TearDown();
    }
}

TEST_F(HazardKinds, TheBouncerFlingsAsHighAsTheTableSays) {
    Boot("Fixtures/Levels/BouncerFixture");
    auto* bouncer = h().scene().Find("Bouncer")->GetComponentInChildren<Bouncer>();
    const float top = 0.7f;  // top of the launch zone
    struct Case {
        float drop;  ///< meters above the zone's top
        float rise;  ///< expected peak above the zone's top
    };
    const Case cases[] = {{0.2f, 0.82f}, {1.0f, 1.56f}, {2.0f, 3.13f}, {3.0f, 4.69f}};
    for (const Case& c : cases) {
        lf::Rigidbody& crate = Crate({0.6f, top + c.drop, -0.38f}, 1.0f);
        // The first flight: from the fling to the top of its arc.
        float peak = -1.0f;
        bool launched = false;
        for (int f = 0; f < 300; ++f) {
            h().StepFrames(1);
            if (crate.velocity().y > 0.5f) launched = true;
            if (launched) peak = std::max(peak, crate.transform().position().y - top);
            if (launched && crate.velocity().y < 0.0f) break;
        }
        EXPECT_NEAR(peak, c.rise, 0.12f * c.rise) << c.drop;
        lf::Object::DestroyImmediate(&crate.gameObject());
    }
    EXPECT_GE(bouncer->launches(), int(std::size(cases)));
}

TEST_F(HazardKinds, TheBouncerThrowsACharacterUpWholeAndUnhurt) {
    Boot("Fixtures/Levels/BouncerFixture");
    Human& human = Character();
    h().StepSeconds(1.2);
    LiftTo(human, {0.6f, 2.6f, 0.0f});
    const float before = Lowest(human);
    LetGo();
    float peak = 0.0f;
    bool allUp = false;
    for (int f = 0; f < 180; ++f) {
        h().StepFrames(1);
        peak = std::max(peak, Pelvis(human));
        bool up = true;
        for (lf::Rigidbody* rb : human.GetComponentsInChildren<lf::Rigidbody>())
            up = up && rb->velocity().y > 2.0f;
        allUp = allUp || up;
    }
    EXPECT_TRUE(allUp);  // every part on its way up in the same frame
    EXPECT_GT(peak, before + 0.5f);
    EXPECT_TRUE(human.status);  // the pad never hurts
}

TEST_F(HazardKinds, TheBlastFallsWithDistance) {
    Boot("Fixtures/Levels/BarrelFixture");
    h().StepSeconds(1.2);
    auto* barrel = h().scene().Find("BarrelFar")->GetComponent<ExplosiveBarrel>();
    const glm::vec3 centre = barrel->GetComponent<lf::Rigidbody>()->worldCenterOfMass();
    struct Case {
        float distance;  ///< straight up from the barrel's centre, meters
        float impulse;   ///< N·s: 45 at the centre, none at 2.5 m
    };
    const Case cases[] = {{0.5f, 36.0f}, {1.0f, 27.0f}, {1.5f, 18.0f}, {2.0f, 9.0f},
                          {2.4f, 1.8f},  {2.6f, 0.0f},  {3.2f, 0.0f}};
    std::vector<lf::Rigidbody*> probes;
    for (const Case& c : cases)
        probes.push_back(&Crate(centre + glm::vec3(0.0f, c.distance, 0.0f), 2.0f, false));
    barrel->Ignite();
    EXPECT_TRUE(barrel->exploded());
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_NEAR(glm::length(probes[i]->velocity()) * probes[i]->mass(), cases[i].impulse, 0.05f)
            << cases[i].distance;
}

TEST_F(HazardKinds, TheBlastThrowsACharacterHighNearTheBarrelAndBarelyFartherOff) {
    struct Case {
        float distance;  ///< from the character's pelvis to the barrel, along x
        float minPeak;   ///< the pelvis's highest point after the blast, meters
        float maxPeak;
    };
    // The ceiling is at 5.6 m; standing, the pelvis is 0.4 m up.
    for (const Case& c : {Case{0.6f, 4.0f, 5.6f}, Case{1.0f, 3.0f, 4.6f}, Case{2.0f, 0.6f, 1.6f}}) {
        SCOPED_TRACE(c.distance);
        Boot("Fixtures/Levels/BarrelFixture");
        h().StepSeconds(1.2);
        Human& human = Character();
        for (int i = 0; i < 5; ++i)
            lf::Object::DestroyImmediate(h().scene().Find("Barrel" + std::to_string(i)));
        auto* barrel = h().scene().Find("BarrelFar")->GetComponent<ExplosiveBarrel>();
        const glm::vec3 pelvis = human.GetComponentInChildren<lf::Rigidbody>()->transform().position();
        barrel->transform().position({pelvis.x + c.distance, 0.0f, pelvis.z});
        h().StepFrames(2);
        barrel->Ignite();
        float peak = 0.0f;
        for (int f = 0; f < 120; ++f) {
            h().StepFrames(1);
            peak = std::max(peak, Pelvis(human));
        }
        EXPECT_GE(peak, c.minPeak);
        EXPECT_LE(peak, c.maxPeak);
        EXPECT_EQ(LevelRoot::I->escapeRestarts, 0);  // thrown about inside the room, never out of it
        TearDown();
    }
}

TEST_F(HazardKinds, AHardHitSetsABarrelOffAndItsBlastSetsOffTheNextOneInRange) {
    Boot("Fixtures/Levels/BarrelFixture");
    h().StepSeconds(1.2);
    auto barrel = [&](const std::string& name) {
        return h().scene().Find(name)->GetComponent<ExplosiveBarrel>();
    };
    // A light knock leaves the end barrel standing; a crate thrown hard at it sets it off.
    lf::Rigidbody& knock = Crate({-1.2f, 0.9f, -1.6f}, 1.0f);
    h().StepSeconds(0.5);
    EXPECT_FALSE(barrel("Barrel0")->exploded());
    lf::Object::DestroyImmediate(&knock.gameObject());
    lf::Rigidbody& hit = Crate({-1.2f, 1.2f, -1.6f}, 4.0f);
    hit.velocity({0.0f, -9.0f, 0.0f});
    // The chain runs along the row, one barrel per chain delay; the one out of every blast's
    // reach stays.
    std::vector<int> wentOff(5, -1);
    for (int f = 0; f < 90; ++f) {
        h().StepFrames(1);
        for (int i = 0; i < 5; ++i) {
            auto* b = h().scene().Find("Barrel" + std::to_string(i));
            if (wentOff[size_t(i)] < 0 && (!b || b->GetComponent<ExplosiveBarrel>()->exploded()))
                wentOff[size_t(i)] = f;
        }
    }
    for (int i = 0; i < 5; ++i) EXPECT_GE(wentOff[size_t(i)], 0) << i;
    for (int i = 1; i < 5; ++i) {
        EXPECT_GT(wentOff[size_t(i)], wentOff[size_t(i - 1)]) << i;
        EXPECT_LE(wentOff[size_t(i)] - wentOff[size_t(i - 1)], 12) << i;  // 0.15 s, in 60 Hz frames
    }
    ASSERT_NE(h().scene().Find("BarrelFar"), nullptr);
    EXPECT_FALSE(barrel("BarrelFar")->exploded());
}

}  // namespace
}  // namespace gameplaytest

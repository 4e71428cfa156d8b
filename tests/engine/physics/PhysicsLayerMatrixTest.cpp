// The layer collision matrix: an ignored pair of layers passes through each other with no contact
// or trigger event, in either order of the pair, and only that pair; a change reaches a running
// world at its next step.

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

/// Every pair a test ignores collides again when the test ends (the matrix is process-wide).
class PhysicsLayerMatrix : public PhysicsScene {
protected:
    void Ignore(int a, int b, bool ignore = true) {
        Physics::IgnoreLayerCollision(a, b, ignore);
        touched_.emplace_back(a, b);
    }
    ~PhysicsLayerMatrix() override {
        for (auto [a, b] : touched_) Physics::IgnoreLayerCollision(a, b, false);
    }

    /// A ball on `ballLayer` dropped 0.3 m onto a floor (or a trigger slab) on `floorLayer`.
    EventLog& Drop(int ballLayer, int floorLayer, bool trigger) {
        GameObject& floor = StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
        floor.layer(floorLayer);
        floor.GetComponent<BoxCollider>()->isTrigger(trigger);
        GameObject& ball = Ball("Ball", {0.0f, 0.55f, 0.0f}, 0.25f, 1.0f);
        ball.layer(ballLayer);
        return ball.AddComponent<EventLog>();
    }

private:
    std::vector<std::pair<int, int>> touched_;
};

TEST_F(PhysicsLayerMatrix, OnlyTheIgnoredPairPassesThroughInEitherOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> ignored;  // applied in order
        std::vector<std::pair<int, int>> restored;
        int ballLayer, floorLayer;
        bool trigger;
        bool meets;  // a contact (or trigger) start, and a solid floor holds the ball up
    };
    const Case cases[] = {
        {"nothing ignored", {}, {}, 8, 0, false, true},
        {"pair ignored", {{8, 0}}, {}, 8, 0, false, false},
        {"pair ignored the other way round", {{0, 8}}, {}, 8, 0, false, false},
        {"another pair ignored", {{8, 0}}, {}, 8, 5, false, true},
        {"a layer with itself", {{8, 8}}, {}, 8, 8, false, false},
        {"a layer with itself leaves it with others", {{8, 8}}, {}, 8, 0, false, true},
        {"ignored, then collides again", {{8, 0}}, {{0, 8}}, 8, 0, false, true},
        {"trigger on an ignored pair", {{8, 0}}, {}, 8, 0, true, false},
        {"trigger on a colliding pair", {}, {}, 8, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [a, b] : c.ignored) Ignore(a, b);
        for (auto [a, b] : c.restored) Ignore(a, b, false);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.ballLayer, c.floorLayer), !c.meets);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.floorLayer, c.ballLayer), !c.meets);

        EventLog& log = Drop(c.ballLayer, c.floorLayer, c.trigger);
        GameObject& ball = log.gameObject();
        RunFixedSteps(50);
        EXPECT_EQ(log.Count(c.trigger ? "triggerEnter" : "enter"), c.meets ? 1 : 0);
        const float y = ball.transform().position().y;
        EXPECT_EQ(y > 0.2f, c.meets && !c.trigger) << "ball at y " << y;

        Object::DestroyImmediate(&ball);
        Object::DestroyImmediate(scene().Find("Floor"));
        for (auto [a, b] : c.ignored) Physics::IgnoreLayerCollision(a, b, false);
    }
}

TEST_F(PhysicsLayerMatrix, IgnoringAPairMidRunDropsABodyResting) {
    EventLog& log = Drop(8, 0, false);
    RunFixedSteps(50);
    GameObject& ball = log.gameObject();
    ASSERT_NEAR(ball.transform().position().y, 0.25f, 0.02f) << "resting on the floor";

    Ignore(0, 8);
    RunFixedSteps(25);
    EXPECT_LT(ball.transform().position().y, -0.5f) << "fell into the floor once the pair was ignored";
}

TEST_F(PhysicsLayerMatrix, LayersOutsideTheRangeAreRefused) {
    for (auto [a, b] : {std::pair{-1, 0}, std::pair{0, 32}, std::pair{32, 32}}) {
        SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
        EXPECT_ANY_THROW(Physics::IgnoreLayerCollision(a, b));
        EXPECT_ANY_THROW(Physics::GetIgnoreLayerCollision(a, b));
    }
}

}  // namespace
}  // namespace lf::test

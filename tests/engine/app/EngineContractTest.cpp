// Points of the engine contract the game relies on without noticing: the creation pass runs by
// execution order, then tree order, then component order; tasks resume before tweens; physics
// writes bodies back before it delivers events; a contact's impulse carries its friction; and a
// fixed scene gives the same world, bit for bit, as the last time its hash was taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/scenes/Ragdoll.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "engine/time/Waits.h"
#include "engine/tween/Tween.h"

namespace lf::test {
namespace {

// ---------------------------------------------------------------------------------------------
// The creation pass

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class CreationProbe : public Component {
public:
    std::string label;
    void Awake() override { Calls().push_back(label + ":Awake"); }
    void OnEnable() override { Calls().push_back(label + ":OnEnable"); }
};
class EarlyCreationProbe : public CreationProbe {};
class LateCreationProbe : public CreationProbe {};

const auto kRegProbe = Register<CreationProbe>("ContractCreationProbe").Field("label", &CreationProbe::label);
const auto kRegEarly =
    Register<EarlyCreationProbe>("ContractEarlyCreationProbe").Base<CreationProbe>().ExecutionOrder(-50);
const auto kRegLate =
    Register<LateCreationProbe>("ContractLateCreationProbe").Base<CreationProbe>().ExecutionOrder(50);

// A tree of objects, depth first, each with its components in order: the kind letter gives the
// execution order (E -50, M 0, L 50). Enough components that an unstable sort would show.
struct ProbeObject {
    std::string name;
    int depth;
    std::string kinds;
};
const std::vector<ProbeObject> kTree = {
    {"R", 0, "MLE"},  {"A", 1, "LM"},   {"A1", 2, "EEM"}, {"A2", 2, "ML"},  {"B", 1, "MME"},
    {"B1", 2, "LLM"}, {"B11", 3, "EM"}, {"C", 1, "MEL"},  {"C1", 2, "MMM"}, {"C2", 2, "LE"},
};

int OrderOf(char kind) {
    return kind == 'E' ? -50 : kind == 'L' ? 50 : 0;
}
const char* TypeOf(char kind) {
    return kind == 'E'   ? "ContractEarlyCreationProbe"
           : kind == 'L' ? "ContractLateCreationProbe"
                         : "ContractCreationProbe";
}

// The prefab JSON of kTree; the root inactive when asked.
std::string TreeJson(size_t& i, bool rootActive) {
    const ProbeObject& o = kTree[i];
    std::string comps;
    for (size_t c = 0; c < o.kinds.size(); ++c)
        comps += fmt::format(R"({}{{"type": "{}", "label": "{}.{}"}})", c ? ", " : "", TypeOf(o.kinds[c]),
                             o.name, c);
    std::string children;
    while (i + 1 < kTree.size() && kTree[i + 1].depth == o.depth + 1) {
        ++i;
        children += (children.empty() ? "" : ", ") + TreeJson(i, true);
    }
    return fmt::format(R"({{"name": "{}", "active": {}, "components": [{}], "children": [{}]}})", o.name,
                       rootActive ? "true" : "false", comps, children);
}

// Execution order first, then tree order (depth first), then the object's component order; each
// creation handler followed at once by its enable handler.
std::vector<std::string> ExpectedCreation() {
    std::vector<std::string> out;
    for (int order : {-50, 0, 50})
        for (const ProbeObject& o : kTree)
            for (size_t c = 0; c < o.kinds.size(); ++c)
                if (OrderOf(o.kinds[c]) == order) {
                    std::string label = fmt::format("{}.{}", o.name, c);
                    out.push_back(label + ":Awake");
                    out.push_back(label + ":OnEnable");
                }
    return out;
}

TEST(EngineContract, CreationPassRunsByExecutionOrderThenTreeOrderThenComponentOrder) {
    Engine engine;
    for (bool activeAtCreation : {true, false}) {
        SCOPED_TRACE(activeAtCreation ? "instantiated active" : "instantiated inactive, then activated");
        size_t i = 0;
        auto prefab = std::make_shared<PrefabAsset>();
        PrefabReader::ReadPrefab(Json::parse(TreeJson(i, activeAtCreation)), "contract.prefab.json", *prefab);
        Calls().clear();
        GameObject& clone = Instantiate(*prefab->root());
        if (!activeAtCreation) {
            EXPECT_TRUE(Calls().empty());
            clone.SetActive(true);
        }
        EXPECT_EQ(Calls(), ExpectedCreation());
    }
}

// ---------------------------------------------------------------------------------------------
// Tasks before tweens

// Watches its own x: a task reads it after each frame's wait, LateUpdate at the end of the frame.
class FrameWatcher : public Component {
public:
    struct Sample {
        int frame;
        float x;
    };
    std::vector<Sample> fromTask, fromLateUpdate;

    Task Watch() {
        for (;;) {
            co_await NextFrame();
            fromTask.push_back({Time::frameCount(), transform().localPosition().x});
        }
    }
    void LateUpdate() override {
        fromLateUpdate.push_back({Time::frameCount(), transform().localPosition().x});
    }
};

TEST(EngineContract, TasksResumeBeforeTweensInEveryFrame) {
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("Watched");
    auto& watcher = go.AddComponent<FrameWatcher>();
    Task watch = watcher.Watch();
    Tweens::LocalMoveX(go.transform(), 10.0f, 1.0f);
    engine.Advance(0.5);

    // In each frame the task sees where the tween left the object the frame before; the tween
    // moves it after the task has run, before LateUpdate.
    int compared = 0;
    for (const auto& t : watcher.fromTask)
        for (size_t k = 1; k < watcher.fromLateUpdate.size(); ++k)
            if (watcher.fromLateUpdate[k].frame == t.frame) {
                SCOPED_TRACE(fmt::format("frame {}", t.frame));
                EXPECT_EQ(t.x, watcher.fromLateUpdate[k - 1].x);
                EXPECT_LT(t.x, watcher.fromLateUpdate[k].x);
                ++compared;
            }
    EXPECT_GE(compared, 25);
}

// ---------------------------------------------------------------------------------------------
// Physics: write-back before events, friction in the contact impulse

// Records a body's velocity and position when each fixed step begins and when its first contact
// starts.
class ContactProbe : public Component {
public:
    std::vector<glm::vec3> stepVelocity, stepPosition;
    bool entered = false;
    int enterStep = -1;
    glm::vec3 impulse{0.0f}, enterVelocity{0.0f}, enterPosition{0.0f}, enterBodyPosition{0.0f};

    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        stepVelocity.push_back(rb->velocity());
        stepPosition.push_back(transform().position());
    }
    void OnCollisionEnter(const Collision& c) override {
        if (entered) return;
        entered = true;
        enterStep = int(stepVelocity.size()) - 1;
        impulse = c.impulse;
        enterVelocity = GetComponent<Rigidbody>()->velocity();
        enterPosition = transform().position();
        enterBodyPosition = GetComponent<Rigidbody>()->position();
    }
};

class EngineContractPhysics : public ::testing::Test {
protected:
    EngineContractPhysics() { Log::SetConsole(false); }
    ~EngineContractPhysics() override { Log::SetConsole(true); }

    void Floor() {
        GameObject& floor = engine.scene().CreateGameObject("Floor");
        floor.transform().position({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().size({40.0f, 1.0f, 40.0f});
    }
    ContactProbe& Box(glm::vec3 position, glm::vec3 velocity, float mass) {
        GameObject& go = engine.scene().CreateGameObject("Box");
        go.transform().position(position);
        go.AddComponent<BoxCollider>().size(glm::vec3(0.5f));
        auto& rb = go.AddComponent<Rigidbody>();
        rb.mass(mass);
        rb.drag(0.0f);
        rb.angularDrag(0.0f);
        rb.velocity(velocity);
        return go.AddComponent<ContactProbe>();
    }
    Engine engine;
};

// A box dropped 1 m: when its contact starts, its transform already holds where the step put
// the body (not where the step began), and nothing moves it again before the next step.
TEST_F(EngineContractPhysics, BodiesAreWrittenBackBeforeContactEventsAreDelivered) {
    Floor();
    ContactProbe& box = Box({0.0f, 1.25f, 0.0f}, glm::vec3(0.0f), 2.0f);
    engine.Advance(1.0);
    ASSERT_TRUE(box.entered);
    ASSERT_LT(size_t(box.enterStep + 1), box.stepPosition.size());
    EXPECT_EQ(box.enterPosition, box.enterBodyPosition);
    EXPECT_GT(glm::length(box.enterPosition - box.stepPosition[size_t(box.enterStep)]), 1e-3f)
        << "the event saw the position from before the step";
    EXPECT_EQ(box.enterPosition, box.stepPosition[size_t(box.enterStep + 1)]);
}

// A box sliding at 3 m/s, set 1 cm into the floor so that its contact starts in the first step:
// the impulse of that contact is the box's whole change of momentum along the floor, which only
// friction gives it (no drag, no other force along the floor).
TEST_F(EngineContractPhysics, ContactImpulseCarriesTheFrictionImpulse) {
    Floor();
    const float mass = 2.0f;
    ContactProbe& box = Box({0.0f, 0.24f, 0.0f}, {3.0f, 0.0f, 0.0f}, mass);
    engine.Advance(0.1);
    ASSERT_TRUE(box.entered);
    ASSERT_EQ(box.enterStep, 0);
    const glm::vec3 before = box.stepVelocity.front();
    const float alongFloor = mass * (box.enterVelocity.x - before.x);  // N·s, negative: friction slows it
    ASSERT_LT(alongFloor, -0.05f) << "friction did not slow the box in its first contact step";
    EXPECT_NEAR(std::abs(box.impulse.x), std::abs(alongFloor), 0.02f * std::abs(alongFloor))
        << "impulse (" << box.impulse.x << ", " << box.impulse.y << ", " << box.impulse.z << ")";
    EXPECT_NEAR(box.impulse.z, 0.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Determinism: the world of a fixed scene, hashed

// The hash of the poses below at the last deliberate change to physics. A change to the solver,
// the world settings or the ragdoll that moves any body changes it: when the change is meant,
// put the new value (the failure prints it) here.
constexpr uint64_t kRagdollSceneHash = 0x8553058d2c55f4a7ull;

uint64_t Fnv1a(const std::vector<float>& values) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int b = 0; b < 4; ++b) {
            h ^= (bits >> (8 * b)) & 0xffu;
            h *= 0x100000001b3ull;
        }
    }
    return h;
}

TEST_F(EngineContractPhysics, FourRagdollsAfterThreeSecondsHashAsPinned) {
    auto ragdolls = BuildRagdollScene(engine.scene(), 4);
    engine.Advance(3.0);
    std::vector<float> pose;
    for (auto& r : ragdolls)
        for (Rigidbody* rb : r.bodies) {
            glm::vec3 p = rb->transform().position();
            glm::quat q = rb->transform().rotation();
            pose.insert(pose.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    ASSERT_EQ(pose.size(), 4u * 11u * 7u);
    const uint64_t hash = Fnv1a(pose);
    EXPECT_EQ(hash, kRagdollSceneHash) << fmt::format(
        "the ragdoll scene now hashes to 0x{:016x}; if the physics change was meant, set kRagdollSceneHash "
        "to it",
        hash);
}

}  // namespace
}  // namespace lf::test

// The engine's lifecycle contract: creation, enable, first-frame and update order, activation,
// destruction at the end of the frame or later, and Ref liveness.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

// Every recorder appends to this one list, so the order of handlers across different objects can
// be compared, not just within one object.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

class Recorder : public lf::Component {
public:
    std::string label;
    // Runs after the "Update" entry is logged, so whatever it triggers shows up in the list behind
    // that entry. Left empty, it is skipped.
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* what) { Events().push_back(label + ":" + what); }
};

// Differs from Recorder only in its type, which lets it be registered with an execution order of
// its own.
class EarlyRecorder : public Recorder {};

// Registration happens during static initialization, so the type names and the "label" key in the
// tests' JSON resolve by the time a test reads a prefab.
const auto kReg = lf::Register<Recorder>("TestRecorder").Field("label", &Recorder::label);
const auto kRegEarly = lf::Register<EarlyRecorder>("TestEarlyRecorder").Base<Recorder>().ExecutionOrder(-100);

// Adds a recorder with its label set before its creation handler runs.
Recorder& AddRecorder(lf::GameObject& go, const std::string& label) {
    bool wasActive = go.activeSelf();
    // On an active object, AddComponent would run Awake at once and log ":Awake" with the label
    // still empty.
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>();
    r.label = label;
    // The creation handlers run here, and only if the object was active before and its parents are
    // too.
    go.SetActive(wasActive);
    return r;
}

// Reading the template logs nothing; only its instances produce events. The caller must hold the
// pointer while it uses root().
std::shared_ptr<lf::PrefabAsset> MakePrefab(const std::string& json) {
    auto p = std::make_shared<lf::PrefabAsset>();
    lf::PrefabReader::ReadPrefab(lf::Json::parse(json), "test.prefab.json", *p);
    return p;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
    void Frame() { engine.Frame(1.0 / 60.0); }
    std::vector<std::string> Take() {
        // Copies and then empties the list, so each expectation sees only what happened since the
        // previous Take.
        auto e = Events();
        Events().clear();
        return e;
    }
    lf::Engine engine;
};

using Seq = std::vector<std::string>;

TEST_F(Lifecycle, InstantiateInsideUpdateRunsCreationNowAndFirstFrameNextFrame) {
    auto prefab = MakePrefab(R"({"name": "T", "components": [{"type": "TestRecorder", "label": "T"}],
        "children": [{"name": "C", "components": [{"type": "TestRecorder", "label": "C"}]}]})");
    auto& a = engine.scene().CreateGameObject("A");
    Recorder& ra = AddRecorder(a, "A");
    lf::GameObject* clone = nullptr;
    ra.onUpdate = [&](Recorder& self) {
        // The callback runs on every Update; without this guard the second frame would make
        // another clone.
        if (clone) return;
        clone = &lf::Instantiate(*prefab->root());
        // Logged after Instantiate returns: the clone's Awake and OnEnable entries must stand
        // before it, which shows they ran inside the call.
        self.Log("instantiated");
    };
    EXPECT_EQ(Take(), (Seq{"A:Awake", "A:OnEnable"}));  // AddComponent on an active object

    Frame();
    // The clone exists before the LateUpdate pass of this frame, yet gets no Start, Update or
    // LateUpdate until the next one.
    EXPECT_EQ(Take(), (Seq{"A:Start", "A:Update", "T:Awake", "T:OnEnable", "C:Awake", "C:OnEnable",
                           "A:instantiated", "A:LateUpdate"}));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "T(Clone)");
    EXPECT_EQ(clone->transform().GetChild(0)->gameObject().name(), "C");

    Frame();
    // Both pending Starts come before the first Update of the frame, even that of the older object
    // A.
    EXPECT_EQ(Take(), (Seq{"T:Start", "C:Start", "A:Update", "T:Update", "C:Update", "A:LateUpdate",
                           "T:LateUpdate", "C:LateUpdate"}));
}

TEST_F(Lifecycle, ExecutionOrderGoesFirstInCreationPass) {
    auto prefab = MakePrefab(R"({"name": "R", "children": [
        {"name": "A", "components": [{"type": "TestRecorder", "label": "A"}]},
        {"name": "B", "components": [{"type": "TestEarlyRecorder", "label": "B"}]}]})");
    lf::Instantiate(*prefab->root());
    // A is the earlier sibling, but B's order of -100 puts it first. Awake and OnEnable stay
    // paired per component rather than running as two passes.
    EXPECT_EQ(Take(), (Seq{"B:Awake", "B:OnEnable", "A:Awake", "A:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Seq{"B:Start", "A:Start", "B:Update", "A:Update", "B:LateUpdate", "A:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnFirstActivationAndDisabledComponentsSkipUpdates) {
    auto& parent = engine.scene().CreateGameObject("P");
    parent.SetActive(false);
    auto& child = engine.scene().CreateGameObject("C", &parent.transform());
    // The child's own active flag is restored to true here, but the inactive parent still holds
    // back its creation handlers.
    Recorder& rc = AddRecorder(child, "C");
    EXPECT_TRUE(Take().empty());  // not active in the hierarchy yet
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Seq{"C:Awake", "C:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Seq{"C:Start", "C:Update", "C:LateUpdate"}));

    rc.enabled(false);
    EXPECT_EQ(Take(), (Seq{"C:OnDisable"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    parent.SetActive(false);  // already disabled: nothing more
    rc.enabled(true);         // object inactive: enabling waits for activation
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Seq{"C:OnEnable"}));  // no second Awake
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameWithHandlersThenRefsReadEmpty) {
    auto& a = engine.scene().CreateGameObject("A");
    auto& kid = engine.scene().CreateGameObject("K", &a.transform());
    Recorder& ra = AddRecorder(a, "A");
    AddRecorder(kid, "K");
    // Refs are taken to the root and to a component on its child, to check that destroying the
    // root ends both.
    lf::Ref<lf::GameObject> refA(a);
    lf::Ref<Recorder> refK(kid.GetComponent<Recorder>());
    Frame();
    Take();
    bool presentDuringFrame = false;
    ra.onUpdate = [&](Recorder& self) {
        // Destroy only marks the object here: the component lookup and the Ref on the next line
        // must still succeed.
        lf::Object::Destroy(&self.gameObject());
        presentDuringFrame = self.gameObject().GetComponent<Recorder>() != nullptr && refA;
    };
    Frame();
    EXPECT_TRUE(presentDuringFrame);
    // K still gets its Update and both get LateUpdate after the call. Then OnDisable runs through
    // the whole tree before the first OnDestroy, parent ahead of child.
    EXPECT_EQ(Take(), (Seq{"A:Update", "K:Update", "A:LateUpdate", "K:LateUpdate", "A:OnDisable",
                           "K:OnDisable", "A:OnDestroy", "K:OnDestroy"}));
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refK);
    // Going through a dead Ref throws instead of reaching freed memory.
    EXPECT_THROW(refK->label, lf::DeadReferenceError);
    EXPECT_EQ(engine.scene().objectCount(), 0u);

    // A new object reusing the freed slot is not reachable through the stale handle.
    auto& b = engine.scene().CreateGameObject("B");
    EXPECT_FALSE(refA);
    EXPECT_NE(refA.get(), &b);
}

TEST_F(Lifecycle, DelayedDestroyFollowsGameTimeAndComponentDestroyKeepsTheObject) {
    auto& a = engine.scene().CreateGameObject("A");
    Recorder& r = AddRecorder(a, "A");
    lf::Ref<lf::GameObject> ref(a);
    lf::Ref<Recorder> rr(r);
    lf::Object::Destroy(&r, 0.5f);
    // The delay is 0.5 s of game time: 0.45 s falls short of it, and the further 0.1 s makes 0.55
    // s and passes it.
    engine.Advance(0.45);
    EXPECT_TRUE(rr);
    engine.Advance(0.1);
    EXPECT_FALSE(rr);
    EXPECT_TRUE(ref);  // only the component went

    lf::Object::Destroy(&a, 1.0f);
    // With the scale at zero, 3 s of real time must not use up the 1 s delay.
    lf::Time::timeScale(0.0f);
    engine.Advance(3.0);  // game time stands still
    EXPECT_TRUE(ref);
    lf::Time::timeScale(1.0f);
    engine.Advance(1.05);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyImmediateRunsHandlersNow) {
    auto& a = engine.scene().CreateGameObject("A");
    AddRecorder(a, "A");
    // Drops the creation entries, so the next Take holds only what DestroyImmediate caused. No
    // frame runs in this test.
    Take();
    lf::Ref<lf::GameObject> ref(a);
    lf::Object::DestroyImmediate(&a);
    EXPECT_EQ(Take(), (Seq{"A:OnDisable", "A:OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ObjectsMarkedToSurviveOutliveUnload) {
    auto& keep = engine.scene().CreateGameObject("Keep");
    auto& child = engine.scene().CreateGameObject("Child", &keep.transform());
    auto& gone = engine.scene().CreateGameObject("Gone");
    // Only the parent is marked; the child must survive with it.
    engine.scene().DontDestroyOnLoad(keep);
    lf::Ref<lf::GameObject> k(keep), c(child), g(gone);
    engine.scene().UnloadAll();
    EXPECT_TRUE(k);
    EXPECT_TRUE(c);
    EXPECT_FALSE(g);
}

TEST_F(Lifecycle, ExceptionInHandlerIsLoggedAndTheFrameGoesOn) {
    lf::Log::Capture log;
    auto& a = engine.scene().CreateGameObject("A");
    Recorder& ra = AddRecorder(a, "A");
    auto& b = engine.scene().CreateGameObject("B");
    AddRecorder(b, "B");
    // A was created first, so its exception comes before B's turn in the same update pass.
    ra.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Frame();
    // The first frame's events are dropped, so the check below proves that updates still reach B
    // in a frame after A has already thrown once.
    Take();
    Frame();
    auto e = Take();
    EXPECT_NE(std::find(e.begin(), e.end(), "B:Update"), e.end());
    EXPECT_GE(log.CountContaining("boom"), 1);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    // Not registered, unlike the recorders: adding a component by its C++ type works without a
    // registered name.
    struct Counter : lf::Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto& a = engine.scene().CreateGameObject("A");
    auto& c = a.AddComponent<Counter>();
    engine.Advance(1.0);
    // 60 frames of 1/60 s: 50 fixed steps of 0.02 s (the first frame runs Start only once).
    EXPECT_NEAR(c.n, 50, 1);
    lf::Time::timeScale(0.0f);
    int before = c.n;
    engine.Advance(1.0);
    EXPECT_EQ(c.n, before);
    lf::Time::timeScale(2.0f);
    engine.Advance(1.0);
    // One real second at double scale is 2 s of game time, and 2 / 0.02 gives 100 steps.
    EXPECT_NEAR(c.n - before, 100, 1);
}

}  // namespace

// The drag step as a player's finger drives it, in window pixels: the pull line and the handle on
// every hold frame, a draggable part that is never the wall, and the UI guard on hold and release
// frames. The pointer moves on the screen, not on world points, so the level camera following
// the character moves the world under it as it would under a real finger.
#include <functional>

#include "engine/core/Layers.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fw/Fw.h"
#include "game/gameplay/Drag.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

/// One finger (or the mouse) on the screen: each step queues its event and runs one frame.
class Finger {
public:
    Finger(lftest::GameHarness& h, bool touch) : h_(h), touch_(touch) {}

    void Down(glm::vec2 at) {
        at_ = at;
        if (touch_)
            input().PressTouch(0, at);
        else
            input().PressMouse(at);
        h_.StepFrames(1);
    }
    /// Moves in a straight line on the screen to `to` over `frames` frames; `eachFrame` runs
    /// after every one.
    void MoveTo(glm::vec2 to, int frames, const std::function<void()>& eachFrame = {}) {
        glm::vec2 from = at_;
        for (int i = 1; i <= frames; ++i) {
            at_ = from + (to - from) * (float(i) / float(frames));
            if (touch_)
                input().MoveTouch(0, at_);
            else
                input().MoveMouse(at_);
            h_.StepFrames(1);
            if (eachFrame) eachFrame();
        }
    }
    void Up() {
        if (touch_)
            input().ReleaseTouch(0, at_);
        else
            input().ReleaseMouse(at_);
        h_.StepFrames(1);
    }
    glm::vec2 at() const { return at_; }

private:
    lf::InputModule& input() { return h_.engine().Module<lf::InputModule>(); }
    lftest::GameHarness& h_;
    bool touch_;
    glm::vec2 at_{0.0f};
};

class DragPointer : public GameplayScene {
protected:
    void SetUp() override { Boot("Fixtures/Levels/DragFixture"); }
    /// Where `world` shows on the screen now.
    glm::vec2 OnScreen(const glm::vec3& world) {
        return glm::vec2(LevelRoot::I->camera->WorldToScreenPoint(world));
    }
    /// True when a ray through the window point `at` meets a wall.
    bool WallUnder(glm::vec2 at) {
        for (const lf::RaycastHit& hit :
             lf::Physics::RaycastAll(LevelRoot::I->camera->ScreenPointToRay(glm::vec3(at, 0.0f))))
            if (hit.gameObject && hit.gameObject->name().rfind("Wall", 0) == 0 &&
                !hit.gameObject->GetComponent<Drag>())
                return true;
        return false;
    }
    /// Presses the character's head and drags it up and then sideways across the wall,
    /// running `eachHoldFrame` after every hold frame.
    void DragTheHeadAround(Finger& finger, const std::function<void()>& eachHoldFrame) {
        finger.Down(OnScreen(Bone(Character(), kHead).position()));
        ASSERT_TRUE(LevelRoot::I->joint) << "the press on the head started no drag";
        glm::vec2 start = finger.at();
        finger.MoveTo(start + glm::vec2(0.0f, 150.0f), 30, eachHoldFrame);
        finger.MoveTo(start + glm::vec2(100.0f, 150.0f), 15, eachHoldFrame);
        finger.MoveTo(start + glm::vec2(100.0f, 50.0f), 15, eachHoldFrame);
    }
};

TEST_F(DragPointer, ThePullLineRunsFromTheDraggedPartToTheHandleOnEveryHoldFrame) {
    lf::LineRenderer& line = *LevelRoot::I->lineRenderer;
    Finger finger(h(), false);
    int frame = 0;
    glm::vec3 firstPart(0.0f), firstHandle(0.0f), lastPart(0.0f), lastHandle(0.0f);
    DragTheHeadAround(finger, [&] {
        SCOPED_TRACE(::testing::Message() << "hold frame " << frame);
        ASSERT_TRUE(LevelRoot::I->hasWall) << "the finger left the wall";
        lf::Transform& part = LevelRoot::I->dragHit.collider->transform();
        EXPECT_LT(glm::length(line.GetPosition(0) - part.position()), 1e-5f)
            << "point 0 is off the dragged part";
        EXPECT_LT(glm::length(line.GetPosition(1) - LevelRoot::I->handle->position()), 1e-5f)
            << "point 1 is off the handle";
        if (frame++ == 0) {
            firstPart = line.GetPosition(0);
            firstHandle = line.GetPosition(1);
        }
        lastPart = line.GetPosition(0);
        lastHandle = line.GetPosition(1);
    });
    EXPECT_EQ(frame, 60);
    // Both ends travelled with the drag: the line is not a picture of the press.
    EXPECT_GT(glm::length(lastHandle - firstHandle), 0.3f);
    EXPECT_GT(glm::length(lastPart - firstPart), 0.3f);
    finger.Up();
}

TEST_F(DragPointer, TheHandleSitsOnTheWallHitAtDepthZeroOnEveryHoldFrame) {
    // The fixture's wall face lies 0.6 m behind depth 0, so the hit's own depth is never 0.
    Finger finger(h(), false);
    int frame = 0;
    finger.Down(OnScreen(Bone(Character(), kHead).position()));
    ASSERT_TRUE(LevelRoot::I->joint);
    EXPECT_NEAR(LevelRoot::I->wallHit.point.z, 0.6f, 0.01f);
    EXPECT_EQ(LevelRoot::I->handle->position().z, 0.0f);
    glm::vec3 pressedAt = LevelRoot::I->handle->position();
    finger.MoveTo(finger.at() + glm::vec2(100.0f, 150.0f), 40, [&] {
        SCOPED_TRACE(::testing::Message() << "hold frame " << frame++);
        const lf::RaycastHit& wall = LevelRoot::I->wallHit;
        ASSERT_EQ(wall.gameObject->name(), "WallDeep");
        EXPECT_NEAR(wall.point.z, 0.6f, 0.01f);
        glm::vec3 handle = LevelRoot::I->handle->position();
        EXPECT_EQ(handle.z, 0.0f);
        EXPECT_NEAR(handle.x, wall.point.x, 1e-5f);
        EXPECT_NEAR(handle.y, wall.point.y, 1e-5f);
    });
    EXPECT_GT(glm::length(LevelRoot::I->handle->position() - pressedAt), 0.5f);  // it followed the finger
    finger.Up();
}

TEST_F(DragPointer, ADraggablePartNamedLikeAWallIsNeverTakenAsTheWall) {
    lf::GameObject& wall = *h().scene().Find("WallDeep");
    lf::GameObject& crate = *h().scene().Find("WallCrate");  // draggable, and its name begins with "Wall"
    struct Case {
        const char* name;
        bool wallBehind;
    };
    const Case cases[] = {{"the real wall behind it", true}, {"nothing behind it", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wall.layer(c.wallBehind ? lf::Layers::kDefault : lf::Layers::kIgnoreRaycast);
        Finger finger(h(), false);
        finger.Down(OnScreen(crate.transform().position()));
        ASSERT_TRUE(LevelRoot::I->hasDrag);
        ASSERT_EQ(&LevelRoot::I->dragHit.gameObject.get()->transform(), &crate.transform());
        EXPECT_EQ(LevelRoot::I->hasWall, c.wallBehind);
        EXPECT_EQ(bool(LevelRoot::I->joint), c.wallBehind);
        EXPECT_EQ(LevelRoot::I->handle->gameObject().activeSelf(), c.wallBehind);
        if (c.wallBehind) {
            ASSERT_TRUE(LevelRoot::I->wallHit.gameObject);
            EXPECT_EQ(LevelRoot::I->wallHit.gameObject->name(), "WallDeep");
            EXPECT_EQ(LevelRoot::I->joint->connectedBody().get(), crate.GetComponent<lf::Rigidbody>());
        }
        finger.Up();
        EXPECT_FALSE(LevelRoot::I->joint);
        h().StepSeconds(0.5);
    }
}

TEST_F(DragPointer, HoldAndReleaseFramesOverTheUiAreLeftToTheUi) {
    // A band of UI across the middle of the screen, with the wall behind it.
    lf::GameObject& band = lf::GameObject::CreateUI("Band", &Fw::canvas->transform());
    auto& rt = static_cast<lf::RectTransform&>(band.transform());
    rt.anchorMin({0.0f, 0.62f});
    rt.anchorMax({1.0f, 0.8f});
    rt.offsetMin({0, 0});
    rt.offsetMax({0, 0});
    band.AddComponent<lf::Image>().color(lf::Color(0, 0, 0, 0.3f));
    h().StepFrames(1);
    const float height = float(LevelRoot::I->camera->pixelHeight());
    const float bandBottom = 0.62f * height, bandTop = 0.8f * height;

    Human& human = Character();
    Finger finger(h(), true);
    glm::vec2 head = OnScreen(Bone(human, kHead).position());
    ASSERT_LT(head.y, bandBottom - 40.0f) << "the head must show below the band";
    finger.Down(head);
    ASSERT_TRUE(LevelRoot::I->joint);
    ASSERT_TRUE(human.isHang);

    // Up to just below the band: the handle follows.
    glm::vec2 below(head.x, bandBottom - 10.0f);
    finger.MoveTo(below, 20);
    ASSERT_FALSE(Fw::eventSystem->IsPointerOverGameObject(0));
    glm::vec3 handle = LevelRoot::I->handle->position();
    glm::vec3 line0 = LevelRoot::I->lineRenderer->GetPosition(0);
    glm::vec3 line1 = LevelRoot::I->lineRenderer->GetPosition(1);

    // Into the band and across it: nothing moves, though there is wall under the finger.
    int frame = 0;
    finger.MoveTo({head.x + 120.0f, bandTop - 20.0f}, 12, [&] {
        SCOPED_TRACE(::testing::Message() << "frame over the band " << frame++);
        ASSERT_TRUE(Fw::eventSystem->IsPointerOverGameObject(0));
        EXPECT_TRUE(WallUnder(finger.at()));
        EXPECT_EQ(LevelRoot::I->handle->position(), handle);
        EXPECT_EQ(LevelRoot::I->lineRenderer->GetPosition(0), line0);
        EXPECT_EQ(LevelRoot::I->lineRenderer->GetPosition(1), line1);
    });
    // Lifted over the band: the drag is not ended.
    finger.Up();
    EXPECT_TRUE(LevelRoot::I->joint) << "a release over the UI ended the drag";
    EXPECT_TRUE(LevelRoot::I->handle->gameObject().activeSelf());
    EXPECT_TRUE(human.isHang);
    h().StepFrames(5);
    EXPECT_TRUE(LevelRoot::I->joint);

    // The next touch outside the UI, lifted outside it, ends it.
    finger.Down(below - glm::vec2(0.0f, 60.0f));
    finger.Up();
    EXPECT_FALSE(LevelRoot::I->joint);
    EXPECT_FALSE(LevelRoot::I->handle->gameObject().activeSelf());
    EXPECT_FALSE(human.isHang);
}

}  // namespace
}  // namespace gameplaytest

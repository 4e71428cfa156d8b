#pragma once

namespace lf {

class Scene;

/// A per-scene service run by the frame loop, such as the physics world. Systems are created on
/// demand with Scene::System<S>() and live as long as the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Each fixed step, after every component's FixedUpdate (physics steps here).
    virtual void FixedStep(float /*dt*/) {}
    /// After the frame's late updates, before end-of-frame destruction.
    virtual void AfterLateUpdate() {}
    /// Order among systems in each phase (lower first).
    virtual int order() const { return 0; }
};

}  // namespace lf

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace lf {

class Scene;
class VirtualCamera;

/// The scene system that lets the live virtual camera drive its output camera, once per frame
/// after every late update (so it sees bones where physics, tweens and scripts left them).
class CameraBrain : public SceneSystem {
public:
    explicit CameraBrain(Scene&) {}

    /// The rig with the highest priority among the enabled ones (latest enabled on a tie), or
    /// nullptr.
    VirtualCamera* live() const;

    void AfterLateUpdate() override;

    // Registration by VirtualCamera's enable and disable handlers.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

private:
    std::vector<Ref<VirtualCamera>> cameras_;
    Ref<VirtualCamera> last_;
    uint64_t serial_ = 0;
};

}  // namespace lf

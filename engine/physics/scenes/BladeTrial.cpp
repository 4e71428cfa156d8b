#include "engine/physics/scenes/BladeTrial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/scenes/Ragdoll.h"

namespace lf {

const char* BladeApproachName(BladeApproach approach) {
    switch (approach) {
        case BladeApproach::EndOn:
            return "end-on";
        case BladeApproach::Broadside:
            return "broadside";
        case BladeApproach::Spinning:
            return "spinning";
    }
    return "?";
}

BladeResult ThrowAtBlade(Scene& scene, const BladeThrow& shot, float dt) {
    constexpr float kThickness = 0.02f;
    // Far wider and taller than the limb: a spinning limb pressed against the face rolls along it
    // by friction, and must not get round an edge within the throw.
    constexpr float kSpan = 4.0f;
    GameObject& blade = scene.CreateGameObject("Blade");
    blade.transform().position(glm::vec3(0.5f * kThickness, 1.0f, 0.0f));
    blade.AddComponent<BoxCollider>().size(glm::vec3(kThickness, kSpan, kSpan));

    const RagdollPartDesc& arm = HumanRagdoll().parts[4];  // a lower arm
    const float radius = arm.shape.radius;
    const float half = 0.5f * arm.shape.height - radius;  // half the straight part
    const bool endOn = shot.approach == BladeApproach::EndOn;
    GameObject& limb = scene.CreateGameObject("Limb");
    const float lead = endOn ? half + radius : radius;  // from the centre to the leading surface
    limb.transform().position(glm::vec3(-0.3f - shot.shift - lead, 1.0f, 0.0f));
    const glm::vec3 axis(endOn ? 1.0f : 0.0f, endOn ? 0.0f : 1.0f, 0.0f);
    // Half extents of the box limb: half the length along the axis, the radius across.
    const glm::vec3 halfBox = radius + axis * (half);
    if (shot.box) {
        limb.AddComponent<BoxCollider>().size(2.0f * halfBox);
    } else {
        auto& capsule = limb.AddComponent<CapsuleCollider>();
        capsule.radius(radius);
        capsule.height(arm.shape.height);
        capsule.direction(endOn ? 0 : 1);
    }
    auto& rb = limb.AddComponent<Rigidbody>();
    rb.mass(arm.mass);
    rb.useGravity(false);
    rb.velocity(glm::vec3(shot.speed, 0.0f, 0.0f));
    if (shot.approach == BladeApproach::Spinning)
        rb.angularVelocity(glm::vec3(0.0f, 0.0f, -shot.speed / (half + radius)));

    BladeResult result;
    const int steps = int(std::ceil(0.5f / dt));
    for (int i = 0; i < steps; ++i) {
        scene.RunFixedUpdate(dt);
        const Transform& t = limb.transform();
        float front = t.position().x;
        if (shot.box) {
            const glm::mat3 r = glm::mat3_cast(t.rotation());
            for (int k = 0; k < 3; ++k) front += std::abs(r[k].x) * halfBox[k];
        } else {
            front += half * std::abs((t.rotation() * axis).x) + radius;
        }
        result.pastFace = std::max(result.pastFace, front);
    }
    result.passedThrough = limb.transform().position().x > kThickness;
    return result;
}

}  // namespace lf

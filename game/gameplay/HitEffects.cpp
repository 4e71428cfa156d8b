/*
 * Spawns what a hit leaves behind: a short-lived particle object for blade and floor hits, and
 * caps on the ends of a torn joint. Hit filters by surface, strength and cooldown, picks a
 * template for the art style, then places, plays and times out a copy. CapTornJoint parents its
 * caps to the bones, so they follow the limbs and have no timeout.
 */
#include "game/gameplay/HitEffects.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "game/art/GameMaster.h"
#include "game/gameplay/Body.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelRoot.h"

lf::Ref<HitEffects> HitEffects::I;

namespace {
/// The rotation turning +Z (a particle system's forward) onto `dir`.
glm::quat FacingAlong(glm::vec3 dir) {
    const float len = glm::length(dir);
    // The negated test also catches NaN, so a missing or broken normal gives the identity
    // rotation, facing +Z.
    if (!(len > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    dir /= len;
    const glm::vec3 z(0.0f, 0.0f, 1.0f);
    const float d = glm::dot(z, dir);
    // Near -Z the cross product vanishes and 1 + d nears 0, leaving nothing to normalize; a half
    // turn about Y is used instead.
    if (d < -0.9999f) return glm::angleAxis(float(M_PI), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 axis = glm::cross(z, dir);
    // Half-angle form, which avoids trigonometry: for +X, d is 0 and the axis is +Y, so (1, 0, 1,
    // 0) normalizes to a 90 degree turn about Y.
    return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

/// The object effects go under: the current level, else the container, else the scene root.
lf::Transform* EffectParent() {
    if (!LevelRoot::I || !LevelRoot::I->content) return nullptr;
    lf::Transform& content = *LevelRoot::I->content;
    return content.childCount() > 0 ? content.GetChild(0) : &content;
}
}  // namespace

void HitEffects::Awake() {
    I = lf::Ref<HitEffects>(this);
}

lf::GameObject* HitEffects::Hit(SurfaceKind kind, glm::vec3 point, glm::vec3 normal, float impulse,
                                bool lethal) {
    if (!isActiveAndEnabled()) return nullptr;
    if (kind != SurfaceKind::Blade && kind != SurfaceKind::Floor) return nullptr;
    if (!lethal && impulse < minImpulse) return nullptr;
    // A reference to the kind's own clock, so a blade spray does not hold back a floor puff.
    double& last = kind == SurfaceKind::Blade ? lastSpray_ : lastPuff_;
    const double now = lf::Time::timeAsDouble();
    // With the default 0.15, a spray at 10.00 s drops a soft hit at 10.10 and lets one at 10.20
    // through. Lethal hits pass regardless but still restart the clock below.
    if (!lethal && now - last < cooldown) return nullptr;
    const bool pixel = GameMaster::style == GameInfor::GC_PIXEL;
    const lf::Ref<lf::GameObject>& hd = kind == SurfaceKind::Blade ? bladeSpray : dustPuff;
    const lf::Ref<lf::GameObject>& px = kind == SurfaceKind::Blade ? bladeSprayPixel : dustPuffPixel;
    // Pixel style falls back to the HD template when it has none of its own.
    lf::GameObject* tpl = (pixel && px ? px : hd).get();
    if (!tpl) return nullptr;
    // Stamped after the template check, so a hit that shows nothing does not use up the cooldown.
    last = now;
    lf::GameObject& fx = lf::Instantiate(*tpl, EffectParent());
    fx.transform().SetPositionAndRotation(point, FacingAlong(normal));
    for (lf::ParticleSystem* p : fx.GetComponentsInChildren<lf::ParticleSystem>()) p->Play();
    lf::Object::Destroy(&fx, lifetime);
    lf::Log::Info(fmt::format("Hit effect {} at frame {}, ({:.2f}, {:.2f}, {:.2f})", fx.name(),
                              lf::Time::frameCount(), point.x, point.y, point.z));
    return &fx;
}

// Reads both anchors from the joint component, so it has to run while that component is still on
// the part.
int HitEffects::CapTornJoint(Body& part) {
    auto* joint = part.GetComponent<lf::ConfigurableJoint>();
    if (!joint || !jointCap) return 0;
    std::shared_ptr<lf::Material> skin;
    if (part.human && part.human->body) skin = part.human->body->sharedMaterial();
    auto put = [&](lf::Transform& on, glm::vec3 localAnchor) {
        lf::GameObject& cap = lf::Instantiate(*jointCap, &on);
        cap.transform().localPosition(localAnchor);
        // The cap keeps its size in the world whatever the bone's scale.
        const glm::vec3 s = on.lossyScale();
        // Cancels the bone's scale: on a bone scaled by 2, a 0.09 cap gets local scale 0.045. A
        // scale near zero counts as 1 to avoid dividing by it.
        auto inv = [](float v) { return std::abs(v) > 1e-6f ? 1.0f / v : 1.0f; };
        cap.transform().localScale(capSize * glm::vec3(inv(s.x), inv(s.y), inv(s.z)));
        if (skin)
            for (lf::MeshRenderer* r : cap.GetComponentsInChildren<lf::MeshRenderer>())
                r->sharedMaterial(skin);
    };
    put(part.transform(), joint->anchor());
    int n = 1;
    // A joint without a connected body has a single end to cap.
    if (lf::Rigidbody* other = joint->connectedBody().get()) {
        put(other->transform(), joint->connectedAnchor());
        ++n;
    }
    lf::Log::Info(fmt::format("The joint of '{}' tore: {} caps", part.name(), n));
    return n;
}

namespace {
const auto kReg = lf::Register<HitEffects>("HitEffects")
                      .Field("bladeSpray", &HitEffects::bladeSpray)
                      .Field("bladeSprayPixel", &HitEffects::bladeSprayPixel)
                      .Field("dustPuff", &HitEffects::dustPuff)
                      .Field("dustPuffPixel", &HitEffects::dustPuffPixel)
                      .Field("jointCap", &HitEffects::jointCap)
                      .Field("capSize", &HitEffects::capSize)
                      .Field("minImpulse", &HitEffects::minImpulse)
                      .Field("cooldown", &HitEffects::cooldown)
                      .Field("lifetime", &HitEffects::lifetime);
const bool kReset = [] {
    lf::StaticResets::Add([] { HitEffects::I.reset(); });
    return true;
}();
}  // namespace

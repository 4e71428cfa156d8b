/*
 * Turns one body-part collision into freeze, sound and visual effect. Hit classifies the surface,
 * then passes the result to HitStop, ImpactSound and HitEffects, looked up on this same object;
 * one that is absent is skipped. Classify and SoundSet both let a HitSurface in the content
 * override what tags and object names suggest.
 */
#include "game/gameplay/ImpactFeedback.h"

#include <glm/glm.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "game/gameplay/Body.h"
#include "game/gameplay/HitEffects.h"
#include "game/gameplay/HitStop.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/ImpactSound.h"
#include "game/manager/GameManager.h"

lf::Ref<ImpactFeedback> ImpactFeedback::I;

void ImpactFeedback::Awake() {
    I = lf::Ref<ImpactFeedback>(this);
}

SurfaceKind ImpactFeedback::Classify(const lf::GameObject& other) const {
    // The order is the priority: an explicit HitSurface, the socket tag, an exact floor name, then
    // a blade name.
    if (const HitSurface* s = other.GetComponentInParent<HitSurface>(true)) return s->Kind();
    if (other.CompareTag("Socket")) return SurfaceKind::Socket;
    for (const std::string& n : floorNames)
        if (other.name() == n) return SurfaceKind::Floor;
    const lf::Transform* t = &other.transform();
    // Checks the object and up to three ancestors for a name containing a blade word, so the mesh
    // of a blade may sit a few levels below its named root. An empty word is skipped because it
    // would match every name.
    for (int up = 0; t && up < 4; ++up, t = t->parent())
        for (const std::string& n : bladeNames)
            if (!n.empty() && t->gameObject().name().find(n) != std::string::npos) return SurfaceKind::Blade;
    return SurfaceKind::Prop;
}

std::string ImpactFeedback::SoundSet(const lf::GameObject& other) const {
    if (const HitSurface* s = other.GetComponentInParent<HitSurface>(true); s && !s->sound.empty())
        return s->sound;
    return SurfaceSoundSet(Classify(other));
}

void ImpactFeedback::Hit(Body& part, const lf::Collision& collision, float impulse, bool lethal) {
    if (!isActiveAndEnabled() || !collision.collider) return;
    // The collider's own object names the surface (a blade's edge, not the whole hazard).
    const lf::GameObject& other = collision.collider->gameObject();
    SurfaceKind kind = Classify(other);
    // A socket tag on the collision's object overrides the classification, even a HitSurface, so
    // the freeze counts as a shock.
    if (collision.gameObject && collision.gameObject->CompareTag("Socket")) kind = SurfaceKind::Socket;
    glm::vec3 point = part.transform().position();
    glm::vec3 normal(0.0f, 1.0f, 0.0f);
    // Without contact points the effect appears at the part's position, thrown upwards.
    if (!collision.contacts.empty()) {
        point = collision.contacts[0].point;
        normal = collision.contacts[0].normal;
    }
    lf::GameObject* self = &gameObject();
    if (lethal) {
        float freeze = 0.0f;
        if (auto* stop = self->GetComponent<HitStop>())
            freeze = stop->Hit(impulse, GameManager::I ? GameManager::I->impulse : 0.0f,
                               kind == SurfaceKind::Socket);
        lf::Log::Info(fmt::format("Lethal hit on {} '{}' at frame {}: impulse {:.1f}, freeze {:.0f} ms",
                                  SurfaceKindName(kind), other.name(), lf::Time::frameCount(), impulse,
                                  freeze * 1000.0f));
    }
    if (auto* sound = self->GetComponent<ImpactSound>()) {
        std::string set = SoundSet(other);
        // The socket override reaches the sound only where no HitSurface applies; content that
        // names its own surface keeps its own set.
        if (kind == SurfaceKind::Socket && !other.GetComponentInParent<HitSurface>(true))
            set = SurfaceSoundSet(kind);
        sound->Play(set, impulse, lethal, part.human.get());
    }
    if (auto* fx = self->GetComponent<HitEffects>()) {
        fx->Hit(kind, point, normal, impulse, lethal);
        // Caps go on for lethal hits alone, whatever the surface, even where Hit shows no effect.
        if (lethal) fx->CapTornJoint(part);
    }
}

namespace {
const auto kReg = lf::Register<ImpactFeedback>("ImpactFeedback")
                      .Field("bladeNames", &ImpactFeedback::bladeNames)
                      .Field("floorNames", &ImpactFeedback::floorNames);
const bool kReset = [] {
    lf::StaticResets::Add([] { ImpactFeedback::I.reset(); });
    return true;
}();
}  // namespace

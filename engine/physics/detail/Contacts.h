#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/Records.h"

namespace lf::detail {

/// A contact or trigger event found after a step, delivered later by the world.
struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    Kind kind;
    /// The pair, lower collider id first.
    Ref<Collider> a;
    Ref<Collider> b;
    /// Total impulse on a's side (newton seconds).
    glm::vec3 impulse{0.0f};
    /// Contact points from a's side (contact starts only).
    std::vector<ContactPoint> points;
};

/// Follows which collider pairs touch from one step to the next by reading Bullet's contact
/// manifolds after the solver, and turns the changes into events in a fixed order (pair ids).
///
/// A contact starts when two surfaces meet (a point at zero distance or less) and lasts while a
/// point stays within kTouchDistance or the solver still pushes. When the solver stops a fast
/// body a step before it touches (a speculative or continuous-collision contact), the impulse of
/// that step is carried into the contact start, so a hard hit is reported whole. A collider that
/// leaves the world ends its contacts silently.
class ContactTracker {
public:
    /// Reads every manifold of `dispatcher` and appends this step's events to `out`.
    void Gather(btDispatcher& dispatcher, std::vector<ContactEvent>& out);

private:
    struct Sample {
        uint64_t key;
        int manifold;
        ColliderRecord* a;
        ColliderRecord* b;
        bool swapped;  // a is the manifold's second object
    };
    struct PairState {
        uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
        bool touching;
        glm::vec3 carried;  // impulse of the steps the solver pushed before the contact started
        int pushedSteps;
    };
    void AddPoints(btDispatcher& dispatcher, size_t first, size_t last, ContactEvent& e) const;

    std::vector<Sample> samples_;
    std::vector<PairState> pairs_;
    std::vector<PairState> next_;
};

/// The collider a manifold point or ray hit belongs to: the tag's own collider, or the body's
/// solid at `childIndex` (its compound child), else its first solid.
ColliderRecord* ColliderOf(const ObjectTag* tag, int childIndex);

}  // namespace lf::detail

/*
 * Turns the solver's manifolds into enter, stay and exit events by comparing this step's collider
 * pairs with those remembered from the last. Gather resolves both sides of each manifold to
 * colliders, sorts the samples by pair key and merges them with the equally sorted pair list, so
 * one pass finds new, continuing and ended pairs. It must run after the solver, because it reads
 * applied impulses, and once per step, because the remembered state counts successive calls.
 * Impulses and normals are flipped where needed to be seen from the collider with the lower id.
 */
#include "engine/physics/detail/Contacts.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/WorldConfig.h"

namespace lf::detail {

ColliderRecord* ColliderOf(const ObjectTag* tag, int childIndex) {
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    BodyRecord* b = tag->body;
    if (!b || b->parts.empty()) return nullptr;
    // The index names a part only when the body has a compound; Bullet reports -1 for a plain
    // convex shape, which falls through to the first part.
    if (b->compound && childIndex >= 0 && size_t(childIndex) < b->parts.size())
        return b->parts[size_t(childIndex)];
    return b->parts.front();
}

namespace {
// The id check matters when the component still exists but has been registered again under a new
// record: the old contact must not be reported for it.
bool StillRegistered(const Ref<Collider>& ref, uint32_t id) {
    Collider* c = ref.get();
    return c && c->record() && c->record()->id == id;
}

// Impulse the solver applied on the manifold's first object at this point: normal plus friction.
glm::vec3 PointImpulse(const btManifoldPoint& p) {
    // Bullet's normal points from the second object towards the first, so a positive impulse along
    // it pushes the first one away.
    return ToGlm(p.m_normalWorldOnB * p.getAppliedImpulse() +
                 p.m_lateralFrictionDir1 * p.m_appliedImpulseLateral1 +
                 p.m_lateralFrictionDir2 * p.m_appliedImpulseLateral2);
}
}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher, std::vector<ContactEvent>& out) {
    using Kind = ContactEvent::Kind;
    samples_.clear();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while the bounds overlap, even when it holds no points.
        if (m->getNumContacts() == 0) continue;
        // Bullet keeps one manifold per pair of compound children, so a manifold has one
        // collider on each side.
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderRecord* c0 =
            ColliderOf(static_cast<const ObjectTag*>(m->getBody0()->getUserPointer()), first.m_index0);
        ColliderRecord* c1 =
            ColliderOf(static_cast<const ObjectTag*>(m->getBody1()->getUserPointer()), first.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        bool swapped = c0->id > c1->id;
        ColliderRecord* a = swapped ? c1 : c0;
        ColliderRecord* b = swapped ? c0 : c1;
        // The lower id fills the high half, so ids 7 and 3 give 3 * 2^32 + 7 in either order. The
        // manifold is kept by index, which is good only until the dispatcher's list changes.
        samples_.push_back({(uint64_t(a->id) << 32) | b->id, i, a, b, swapped});
    }
    // The manifold index breaks ties, so that the impulses of one pair are summed in a defined
    // order.
    std::sort(samples_.begin(), samples_.end(), [](const Sample& x, const Sample& y) {
        return x.key != y.key ? x.key < y.key : x.manifold < y.manifold;
    });

    next_.clear();
    size_t old = 0;
    // Handles a remembered pair with no sample this step. One that was only pushed ahead of
    // contact never had an enter event, so it gets no exit.
    auto end = [&](const PairState& p) {
        if (!p.touching) return;
        if (!StillRegistered(p.a, uint32_t(p.key >> 32)) || !StillRegistered(p.b, uint32_t(p.key))) return;
        out.push_back({p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p.a, p.b, glm::vec3(0.0f), {}});
    };
    // Both lists ascend by key. With remembered keys 2 and 5 and samples 5 and 9, pair 2 ends, 5
    // continues and 9 is new.
    for (size_t s = 0; s < samples_.size();) {
        size_t e = s;
        const uint64_t key = samples_[s].key;
        while (e < samples_.size() && samples_[e].key == key) ++e;
        while (old < pairs_.size() && pairs_[old].key < key) end(pairs_[old++]);
        // Points into pairs_, which must therefore stay unchanged until the swap at the end.
        const PairState* before = old < pairs_.size() && pairs_[old].key == key ? &pairs_[old++] : nullptr;

        ColliderRecord* a = samples_[s].a;
        ColliderRecord* b = samples_[s].b;
        bool within = false, overlap = false;
        float normal = 0.0f;
        glm::vec3 impulse(0.0f);
        for (size_t k = s; k < e; ++k) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(samples_[k].manifold);
            float sign = samples_[k].swapped ? -1.0f : 1.0f;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                within = within || pt.getDistance() <= kTouchDistance;
                overlap = overlap || pt.getDistance() <= 0.0f;
                // Summed without the sign, since it only answers whether the solver pushed at all.
                normal += pt.getAppliedImpulse();
                impulse += sign * PointImpulse(pt);
            }
        }

        PairState state{key,
                        Ref<Collider>(a->collider),
                        Ref<Collider>(b->collider),
                        a->trigger || b->trigger,
                        false,
                        glm::vec3(0.0f),
                        0};
        bool was = before && before->touching;
        if (state.trigger) {
            // Triggers have no tolerance: they follow overlap alone, and the step that enters also
            // sends a stay.
            state.touching = overlap;
            if (overlap && !was) out.push_back({Kind::TriggerEnter, state.a, state.b, glm::vec3(0.0f), {}});
            if (overlap) out.push_back({Kind::TriggerStay, state.a, state.b, glm::vec3(0.0f), {}});
            if (!overlap && was) out.push_back({Kind::TriggerExit, state.a, state.b, glm::vec3(0.0f), {}});
        } else if (was) {
            // Ending is harder than starting: a gap within kTouchDistance keeps the contact but
            // would not begin one, so small jitter at rest does not produce repeated events.
            state.touching = within || normal > 0.0f;
            if (!state.touching) out.push_back({Kind::CollisionExit, state.a, state.b, glm::vec3(0.0f), {}});
        } else {
            // A contact starts when the surfaces meet. While the solver only stops the bodies
            // ahead of a contact (speculatively, or a continuous-collision sweep), its impulse is
            // carried into the start; pushing twice in a row counts as touching as well.
            int pushed = normal > 0.0f ? (before ? before->pushedSteps : 0) + 1 : 0;
            glm::vec3 carried = before ? before->carried : glm::vec3(0.0f);
            // If a step pushes with impulse 4 across a gap, 4 is carried without an event; if the
            // next overlaps with impulse 1, the contact starts with 5. The points hold only the
            // current step's share.
            if (overlap || pushed >= 2) {
                state.touching = true;
                out.push_back({Kind::CollisionEnter, state.a, state.b, impulse + carried, {}});
                AddPoints(dispatcher, s, e, out.back());
            } else if (pushed > 0) {
                state.carried = carried + impulse;
                state.pushedSteps = pushed;
            }
        }
        // A pair that neither touches nor carries an impulse is forgotten, so a push followed by a
        // step without one starts again from zero. Appending in key order keeps the list sorted
        // for the next merge.
        if (state.touching || state.carried != glm::vec3(0.0f)) next_.push_back(std::move(state));
        s = e;
    }
    while (old < pairs_.size()) end(pairs_[old++]);
    pairs_.swap(next_);
}

// Reads samples_ by range, so it works only while Gather's samples and manifold indices are
// current.
void ContactTracker::AddPoints(btDispatcher& dispatcher, size_t first, size_t last, ContactEvent& e) const {
    for (size_t k = first; k < last; ++k) {
        const Sample& s = samples_[k];
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(s.manifold);
        float sign = s.swapped ? -1.0f : 1.0f;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ContactPoint cp;
            cp.point = 0.5f * (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB()));
            // After the sign, the normal points from b towards a, whichever of them Bullet put
            // first.
            cp.normal = sign * ToGlm(pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            cp.impulse = sign * PointImpulse(pt);
            cp.thisCollider = e.a;
            cp.otherCollider = e.b;
            e.points.push_back(cp);
        }
    }
}

}  // namespace lf::detail

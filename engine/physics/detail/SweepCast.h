#pragma once

// Short casts of spheres and points for the continuous-collision sweeps of one body. The objects
// the body may meet in a step are gathered once from the broadphase; each cast then tests those
// its own box touches: exactly against static and kinematic boxes, spheres and planes (the
// common obstacles), with Bullet's general convex cast against everything else.

#include <vector>

#include "engine/physics/detail/Bullet.h"

namespace lf::detail {

struct SweepHit {
    btScalar fraction = 1;      // of the cast's path; 1: no hit
    btVector3 normal{0, 0, 0};  // the surface's, towards the cast
    const btCollisionObject* object = nullptr;
};

class SweepCast {
public:
    /// Gathers the objects `body` may touch inside the world box [min, max] (meters), with
    /// Bullet's rules for a continuous-collision sweep: never the body itself, only objects it
    /// collides with and responds to. Replaces what an earlier call gathered.
    void Gather(btCollisionWorld& world, const btCollisionObject& body, const btVector3& min,
                const btVector3& max);
    bool empty() const { return objects_.empty(); }

    /// Earliest hit of a sphere of `radius` (meters; 0 casts a point) moving from `from` to `to`
    /// among the gathered objects. Surfaces it approaches by no more than `allowedPenetration`
    /// over the path are not hits. A sphere or point that starts overlapping an object and moves
    /// into it hits at 0, as in Bullet's convex cast.
    /// `fixedOnly` leaves out the bodies that the solver moves (dynamic ones).
    bool Cast(const btVector3& from, const btVector3& to, btScalar radius, btScalar allowedPenetration,
              bool fixedOnly, SweepHit& hit) const;

    /// Leaves out of the gathered objects the dynamic bodies joined to `body`, directly or
    /// through other dynamic bodies (the rest of a figure it is a limb of).
    void DropJoinedTo(const btRigidBody& body);

private:
    std::vector<const btCollisionObject*> objects_;
    std::vector<const btRigidBody*> chain_;
};

}  // namespace lf::detail

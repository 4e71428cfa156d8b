#pragma once

// Bullet's sequential-impulse solver with warm-started joints. Bullet starts every joint row
// from zero impulse each step (only contacts keep theirs), so a chain of light limbs hanging off
// heavy ones needs many iterations to carry its load again and its limits give while it does.
// Here each two-sided joint row (the locked anchors and locked axes) starts from the impulse it
// ended the last step with, scaled by the solver's warm-starting factor as Bullet does for
// contacts, so the iterations refine the last step's answer instead of rebuilding it. Limit rows
// start from zero as before. Shared with the benchmark baseline.

#include <unordered_map>

#include "engine/physics/detail/Bullet.h"

namespace lf::detail {

class JointSolver : public btSequentialImpulseConstraintSolver {
public:
    /// Drops what the solver remembers of a constraint (call before the constraint is freed).
    void Forget(const btTypedConstraint* constraint) { cache_.erase(constraint); }

protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;

private:
    static constexpr int kMaxRows = 12;
    struct Rows {
        int count = 0;
        btScalar impulse[kMaxRows];
    };
    std::unordered_map<const void*, Rows> cache_;
};

}  // namespace lf::detail

#pragma once

// Bullet's sequential-impulse solver with warm-started joints. Bullet starts every joint row
// from zero impulse each step (only contacts keep theirs), so a chain of light limbs hanging off
// heavy ones needs many iterations to carry its load again and its limits give while it does.
// Here each two-sided joint row (the locked anchors and locked axes) starts from the impulse it
// ended the last step with, scaled by the solver's warm-starting factor as Bullet does for
// contacts, so the iterations refine the last step's answer instead of rebuilding it. Limit rows
// start from zero as before. In a joint's iterations beyond the world's, each limit row that pushes is
// solved once more at the end of the iteration, so the rest of the chain does not have the last
// word against a limit. Shared with the benchmark
// baseline.

#include <unordered_map>
#include <vector>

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
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;

private:
    static constexpr int kMaxRows = 12;
    struct Rows {
        int count = 0;
        btScalar impulse[kMaxRows];
    };
    std::unordered_map<const void*, Rows> cache_;
    std::vector<int> limitRows_;  // one-sided rows of this step's joints, into the row pool
};

}  // namespace lf::detail

/*
 * Carries joint impulses from one solve to the next, around the base solver's setup and finish.
 * Setup lets Bullet build the rows, then seeds the eligible ones from `cache_` and pushes the
 * solver bodies to match. Finish copies the final impulses back into `cache_`, keyed by constraint
 * pointer. An entry stays until Forget erases it, so a constraint has to be forgotten before its
 * address can be reused by another.
 */
#include "engine/physics/detail/JointSolver.h"

#include <algorithm>

namespace lf::detail {

namespace {
// Row bounds at or beyond this are Bullet's infinity.
constexpr btScalar kUnbounded = btScalar(1e30);
}  // namespace

btScalar JointSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                   btPersistentManifold** manifolds, int numManifolds,
                                                   btTypedConstraint** constraints, int numConstraints,
                                                   const btContactSolverInfo& info,
                                                   btIDebugDraw* debugDrawer) {
    // The base call has to come first: it fills the row, size and body pools used below.
    btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    if (!(info.m_solverMode & SOLVER_USE_WARMSTARTING) || cache_.empty()) return result;
    // The rows of each constraint are contiguous, in the order of `constraints`.
    int row = 0;
    for (int i = 0; i < numConstraints; ++i) {
        const int count = m_tmpConstraintSizesPool[i].m_numConstraintRows;
        auto found = cache_.find(constraints[i]);
        // A joint whose row count changed starts from zero, because index k may now stand for a
        // different row.
        if (found != cache_.end() && found->second.count == count) {
            for (int k = 0; k < count; ++k) {
                btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[row + k];
                // Only two-sided rows: one-sided ones (the limits) switch on and off as a joint
                // meets and leaves a limit, and last step's push would throw it off a limit it
                // has left (a landing character sprang up).
                if (c.m_lowerLimit > -kUnbounded || c.m_upperLimit < kUnbounded) continue;
                // With a factor of 0.5, a cached impulse of 10 starts the row at 5.
                const btScalar impulse = std::clamp(found->second.impulse[k] * info.m_warmstartingFactor,
                                                    c.m_lowerLimit, c.m_upperLimit);
                if (impulse == btScalar(0)) continue;
                c.m_appliedImpulse = impulse;
                // The iterations apply only changes to a row's impulse, so a seed recorded in the
                // row without this push would never reach the bodies.
                btSolverBody& a = m_tmpSolverBodyPool[c.m_solverBodyIdA];
                btSolverBody& b = m_tmpSolverBodyPool[c.m_solverBodyIdB];
                a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA,
                                       impulse);
                b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass(), c.m_angularComponentB,
                                       impulse);
            }
        }
        // Skipped constraints advance the index too, or later ones would be seeded into the wrong
        // rows.
        row += count;
    }
    return result;
}

btScalar JointSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                    const btContactSolverInfo& info) {
    // Read before the base finish, which empties the row pool.
    const int rows = m_tmpSolverNonContactConstraintPool.size();
    for (int r = 0; r < rows;) {
        // For joint rows Bullet stores the constraint's pointer in this field, so a run of equal
        // values is one joint.
        const void* constraint = m_tmpSolverNonContactConstraintPool[r].m_originalContactPoint;
        int end = r;
        while (end < rows && m_tmpSolverNonContactConstraintPool[end].m_originalContactPoint == constraint)
            ++end;
        const int count = end - r;
        if (count <= kMaxRows) {
            Rows& cached = cache_[constraint];
            cached.count = count;
            for (int k = 0; k < count; ++k)
                cached.impulse[k] = m_tmpSolverNonContactConstraintPool[r + k].m_appliedImpulse;
        }
        r = end;
    }
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

}  // namespace lf::detail

#pragma once

// The one place Bullet enters the engine: its headers and the conversions to and from GLM.
// Only files under engine/physics include this.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lf::detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const glm::quat& q, const glm::vec3& p) {
    return btTransform(ToBt(q), ToBt(p));
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline glm::mat3 ToGlm(const btMatrix3x3& m) {
    glm::mat3 out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
    return out;
}

inline bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
inline bool IsFinite(const btQuaternion& q) {
    return std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}
inline bool IsFinite(const btTransform& t) {
    // A NaN or an infinity anywhere makes the sum non-finite; one test covers all twelve values.
    const btMatrix3x3& m = t.getBasis();
    btVector3 sum = m[0] + m[1] + m[2] + t.getOrigin();
    return std::isfinite(sum.x() + sum.y() + sum.z());
}

}  // namespace lf::detail

#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class Transform;

/// One member of a TargetGroup.
struct TargetGroupTarget {
    /// The member; an empty slot is skipped (level scripts fill empty slots).
    Ref<Transform> target;
    /// Pull of the member on the group's centre; 0 leaves it out (default 1).
    float weight = 1.0f;
    /// Size of the member around its position, kept in frame (meters, default 0).
    float radius = 0.0f;
};

/// A set of transforms a virtual camera frames as one: a VirtualCamera whose follow (or look-at)
/// object carries a TargetGroup aims at the group's weighted centre and backs off until the
/// group's bounding sphere fits its view. Members that are gone, inactive or of weight 0 count
/// as absent.
/// The aiming and backing off are VirtualCamera's (FollowPosition and its aim point).
class TargetGroup : public Component {
public:
    /// The members in order.
    std::vector<TargetGroupTarget> targets;

    /// True when no member counts.
    bool IsEmpty() const;
    /// Weighted average of the members' positions; the group's own position when empty.
    glm::vec3 center() const;
    /// Radius of the sphere about center() holding every member with its radius (meters).
    float radius() const;
    /// Adds a member (or updates the weight and radius of one already present).
    void AddMember(Transform& target, float weight = 1.0f, float radius = 0.0f);
    /// Removes a member; nothing when it is not one.
    void RemoveMember(const Transform& target);
    /// Index of the member, or -1.
    int FindMember(const Transform& target) const;
};

}  // namespace lf

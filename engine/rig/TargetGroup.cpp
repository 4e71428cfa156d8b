/*
 * Computes a weighted centre and an enclosing radius for a list of transforms. Live decides which
 * members count, and IsEmpty, center and radius all go through it, so they agree on who is
 * present. Results are worked out on each call from current positions, with nothing cached.
 * Membership is keyed by the transform's address, through FindMember.
 */
#include "engine/rig/TargetGroup.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"

namespace lf {

namespace {
Transform* Live(const TargetGroupTarget& t) {
    Transform* tr = t.target.get();
    return tr && t.weight > 0.0f && tr->gameObject().activeInHierarchy() ? tr : nullptr;
}
}  // namespace

bool TargetGroup::IsEmpty() const {
    return std::none_of(targets.begin(), targets.end(), [](const TargetGroupTarget& t) { return Live(t); });
}

glm::vec3 TargetGroup::center() const {
    glm::vec3 sum(0.0f);
    float weight = 0.0f;
    for (const TargetGroupTarget& t : targets)
        if (Transform* tr = Live(t)) {
            // Members at x = 0 with weight 1 and x = 4 with weight 3 give 12 / 4 = 3.
            sum += tr->position() * t.weight;
            weight += t.weight;
        }
    return weight > 0.0f ? sum / weight : transform().position();
}

float TargetGroup::radius() const {
    const glm::vec3 c = center();
    float r = 0.0f;
    // Weight moves the centre but does not shrink a member's reach. With the centre at 3, a member
    // at 0 with radius 0.5 needs 3.5.
    for (const TargetGroupTarget& t : targets)
        if (Transform* tr = Live(t)) r = std::max(r, glm::length(tr->position() - c) + std::max(t.radius, 0.0f));
    return r;
}

void TargetGroup::AddMember(Transform& target, float weight, float radius) {
    int i = FindMember(target);
    if (i < 0) {
        targets.push_back({Ref<Transform>(target), weight, radius});
    } else {
        targets[size_t(i)].weight = weight;
        targets[size_t(i)].radius = radius;
    }
}

void TargetGroup::RemoveMember(const Transform& target) {
    int i = FindMember(target);
    if (i >= 0) targets.erase(targets.begin() + i);
}

int TargetGroup::FindMember(const Transform& target) const {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].target.get() == &target) return int(i);
    return -1;
}

namespace {
const auto targetReg = RegisterStruct<TargetGroupTarget>("TargetGroupTarget")
                           .Field("target", &TargetGroupTarget::target)
                           .Field("weight", &TargetGroupTarget::weight)
                           .Field("radius", &TargetGroupTarget::radius);
const auto reg = Register<TargetGroup>("TargetGroup").Field("targets", &TargetGroup::targets);
}  // namespace

}  // namespace lf

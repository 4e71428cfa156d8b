/*
 * Stores each node's local pose and derives world values from the parent chain on demand. Setters
 * write the local fields and mark the node and its descendants dirty; localToWorldMatrix later
 * rebuilds the cached matrices, parents first. World setters convert into the parent's space and
 * then use the local setters, so the dirty marking happens there too. World rotation and scale are
 * multiplied up the chain on each call, not read from the matrix. Child order lives in the
 * parent's children_, root order in the Scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lf {

Transform::~Transform() = default;

void Transform::MarkDirty() {
    hasChanged = true;
    worldDirty_ = true;
    // Every descendant moved in the world too. Flag each one, also those whose cached matrix is
    // already stale: the physics layer clears hasChanged on bodies between changes, and a body
    // left unflagged below a moved parent is not teleported with it.
    for (Transform* c : children_) c->MarkDirty();
}

// Skips OnLocalPositionSet, so a derived class can write the position without setting off its own
// hook.
void Transform::SetLocalPositionRaw(const glm::vec3& value) {
    localPosition_ = value;
    MarkDirty();
}

void Transform::localPosition(const glm::vec3& value) {
    SetLocalPositionRaw(value);
    OnLocalPositionSet();
}

void Transform::localRotation(const glm::quat& value) {
    localRotation_ = glm::normalize(value);
    MarkDirty();
}

void Transform::SetLocalPoseExact(const glm::vec3& position, const glm::quat& rotation) {
    // Written before SetLocalPositionRaw, whose MarkDirty then covers both fields.
    localRotation_ = rotation;
    SetLocalPositionRaw(position);
    OnLocalPositionSet();
}

void Transform::localScale(const glm::vec3& value) {
    localScale_ = value;
    MarkDirty();
}

namespace {
glm::quat FromEulerDegrees(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // Z first, then X, then Y
}
glm::vec3 ToEulerDegrees(const glm::quat& q) {
    // Inverse of FromEulerDegrees (Y * X * Z order).
    glm::mat3 m = glm::mat3_cast(q);
    // GLM indexes the column first: this is column 2, row 1, which equals -sin(x) for the Y * X *
    // Z order.
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = +-90 degrees, Y and Z turn about the same axis and only their combination is
        // known. Z is fixed at 0 and Y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles move up a full turn, so -90 reads back as 270. Angles written by a caller
    // may therefore come back as different but equivalent numbers.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}
}  // namespace

glm::vec3 Transform::localEulerAngles() const {
    return ToEulerDegrees(localRotation_);
}
void Transform::localEulerAngles(const glm::vec3& degrees) {
    localRotation(FromEulerDegrees(degrees));
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        // The recursive call refreshes stale ancestors first. The cache stays right only if each
        // change to a local field or to parent_ is followed by MarkDirty.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::position(const glm::vec3& value) {
    if (parent_)
        localPosition(glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(value, 1.0f)));
    else
        localPosition(value);
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Each ancestor multiplies from the left, so the root's rotation is applied last.
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::rotation(const glm::quat& value) {
    if (parent_)
        localRotation(glm::inverse(parent_->rotation()) * value);
    else
        localRotation(value);
}

glm::vec3 Transform::eulerAngles() const {
    return ToEulerDegrees(rotation());
}
void Transform::eulerAngles(const glm::vec3& degrees) {
    rotation(FromEulerDegrees(degrees));
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    rotation(r);
    position(p);
}

glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Uses rotation only, so unlike TransformPoint the result ignores position and scale and keeps its
// length.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    glm::vec3 wp;
    glm::quat wr;
    glm::vec3 ws;
    // The world pose must be read before the links change, because it is computed through the old
    // parent.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    Scene* scene = gameObject().scene();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    } else if (scene) {
        scene->RemoveRoot(*this);
    }
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else if (scene)
        scene->AddRoot(*this);
    MarkDirty();
    if (worldPositionStays) {
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides by the size of the parent scale and puts its sign back: world scale 6 under
        // parent scale -2 gives 6 / 2 * -1 = -3. The lower bound avoids dividing by zero; a zero
        // parent scale gives 0. The field is written directly, and the rotation call below marks
        // it dirty.
        localScale_ = ws / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
        rotation(wr);
        position(wp);
    }
    OnParentSet();
    // Told last, when links, pose and the OnParentSet hook are all done.
    if (scene) scene->OnHierarchyChanged(gameObject());
}

// Walks one path segment per pass. Among children with the same name the first in sibling order is
// taken, with no return to try a later one. An empty path yields this transform, and "A/" yields
// the same as "A".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& sib = parent_->children_;
        return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
    }
    if (Scene* s = gameObject().scene()) return s->RootIndex(*this);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* s = gameObject().scene()) s->SetRootIndex(*this, index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the removal, so the index refers to the list without this node: moving A to 1
    // in [A, B, C] gives [B, A, C]. A huge index lands at the end, which SetAsLastSibling relies
    // on.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

}  // namespace lf

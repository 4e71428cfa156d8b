/*
 * Resolves a rect from its anchors, pivot and size delta, and keeps the transform's local position
 * in step with them. Setters that affect size or reference point go through Changed, which
 * rewrites the local position and then recurses into the rect children, whose placement depends on
 * this rect. A local position set from outside travels the other way and is solved back into the
 * anchored position. Sizes are not cached: rect() climbs the parent chain on each call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace lf {

namespace {
const RectTransform* RectParent(const Transform& t) {
    return dynamic_cast<const RectTransform*>(t.parent());
}
}  // namespace

void RectTransform::anchorMin(glm::vec2 v) {
    anchorMin_ = v;
    Changed();
}
void RectTransform::anchorMax(glm::vec2 v) {
    anchorMax_ = v;
    Changed();
}
void RectTransform::pivot(glm::vec2 v) {
    pivot_ = v;
    Changed();
}
void RectTransform::anchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    // Moving a rect leaves its size and pivot alone, so the children's local positions still hold
    // and need no refresh.
    ApplyLocalPosition();
}
void RectTransform::sizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
    Changed();
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::offsetMin(glm::vec2 v) {
    // Moves the lower-left corner only: the upper-right corner stays where it is.
    glm::vec2 d = v - offsetMin();
    // With pivot 0.5, size delta 100 and position 0, moving the offset from -50 to -30 gives d =
    // 20, size delta 80 and position 10; the upper offset stays 10 + 40 = 50.
    sizeDelta_ -= d;
    anchoredPosition_ += d * (glm::vec2(1.0f) - pivot_);
    Changed();
}

void RectTransform::offsetMax(glm::vec2 v) {
    glm::vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += d * pivot_;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const int a = axis == 0 ? 0 : 1;
    // Anchors 0 to 1 in a parent 400 wide span 400, so a size of 300 stores a size delta of -100.
    sizeDelta_[a] = size - (anchorMax_[a] - anchorMin_[a]) * parentRect().size()[a];
    Changed();
}

RectTransform::Rect RectTransform::parentRect() const {
    if (const RectTransform* p = RectParent(*this)) return p->rect();
    return Rect{};
}

RectTransform::Rect RectTransform::rect() const {
    glm::vec2 size;
    if (const RectTransform* p = RectParent(*this))
        size = (anchorMax_ - anchorMin_) * p->rect().size() + sizeDelta_;
    else
        size = rootSize_ != glm::vec2(0.0f) ? rootSize_ : sizeDelta_;
    // The local origin is the pivot: a 200 by 100 rect with pivot (0.5, 0) starts at (-100, 0).
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point the anchored position is measured from lies between the two anchors, at the pivot's
// fraction. For a parent spanning -200 to 200 and anchors 0.25 and 0.75, pivot 0 gives -100 and
// pivot 0.5 gives 0.
glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = RectParent(*this);
    if (!p) return glm::vec2(0.0f);
    Rect pr = p->rect();
    glm::vec2 aMin = pr.min() + anchorMin_ * pr.size();
    glm::vec2 aMax = pr.min() + anchorMax_ * pr.size();
    return aMin + (aMax - aMin) * pivot_;
}

void RectTransform::ApplyLocalPosition() {
    glm::vec2 p = AnchorReference() + anchoredPosition_;
    glm::vec3 lp = localPosition();
    // Writes only when x or y differs, and keeps z, which the rect layout does not control.
    if (p.x != lp.x || p.y != lp.y) SetLocalPositionRaw(glm::vec3(p, lp.z));
}

void RectTransform::Changed() {
    ApplyLocalPosition();
    RefreshChildren();
}

void RectTransform::OnLocalPositionSet() {
    anchoredPosition_ = glm::vec2(localPosition()) - AnchorReference();
}

// The anchored position is kept under the new parent, and the local position is worked out again
// from the new anchor reference.
void RectTransform::OnParentSet() {
    Changed();
}

void RectTransform::RefreshChildren() {
    // A child's rect follows this rect's size; its cached local position follows its anchors.
    for (Transform* c : children())
        if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->Changed();
}

void RectTransform::rootSize(glm::vec2 size) {
    if (size == rootSize_) return;
    rootSize_ = size;
    Changed();
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    Rect r = rect();
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::WorldToLocal(glm::vec2 world, glm::vec2& local) const {
    const glm::mat4& m = localToWorldMatrix();
    // UI lies in the local z = 0 plane; a rect squashed to nothing (scale 0) hits nothing.
    const glm::mat2 m2{glm::vec2(m[0]), glm::vec2(m[1])};
    float det = glm::determinant(m2);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    local = glm::inverse(m2) * (world - glm::vec2(m[3]));
    return true;
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
    glm::vec2 local;
    return WorldToLocal(world, local) && rect().Contains(local);
}

// Assigns the fields directly so that Changed runs once, on the complete set, instead of after
// each value.
void RectTransform::CopyRectFrom(const RectTransform& o) {
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    pivot_ = o.pivot_;
    anchoredPosition_ = o.anchoredPosition_;
    sizeDelta_ = o.sizeDelta_;
    rootSize_ = o.rootSize_;
    Changed();
}

}  // namespace lf

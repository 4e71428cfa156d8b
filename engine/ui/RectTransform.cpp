#include "engine/ui/RectTransform.h"

namespace lf {

void RectTransform::anchorMin(glm::vec2 v) {
    anchorMin_ = v;
    ApplyLocalPosition();
    RefreshChildren();
}
void RectTransform::anchorMax(glm::vec2 v) {
    anchorMax_ = v;
    ApplyLocalPosition();
    RefreshChildren();
}
void RectTransform::pivot(glm::vec2 v) {
    pivot_ = v;
    ApplyLocalPosition();
    RefreshChildren();
}
void RectTransform::anchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    ApplyLocalPosition();
}
void RectTransform::sizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
    ApplyLocalPosition();
    RefreshChildren();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::offsetMin(glm::vec2 v) {
    glm::vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += d * (glm::vec2(1.0f) - pivot_);
    ApplyLocalPosition();
    RefreshChildren();
}

void RectTransform::offsetMax(glm::vec2 v) {
    glm::vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += d * pivot_;
    ApplyLocalPosition();
    RefreshChildren();
}

RectTransform::Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    // A root rect (or one under a plain transform) stretches over the root size, centred.
    return Rect{-rootSize_.x * 0.5f, -rootSize_.y * 0.5f, rootSize_.x, rootSize_.y};
}

RectTransform::Rect RectTransform::rect() const {
    Rect pr = parentRect();
    glm::vec2 size = (anchorMax_ - anchorMin_) * pr.size() + sizeDelta_;
    if (!dynamic_cast<const RectTransform*>(parent()) && rootSize_ != glm::vec2(0.0f)) size = rootSize_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    glm::vec2 aMin = pr.min() + anchorMin_ * pr.size();
    glm::vec2 aMax = pr.min() + anchorMax_ * pr.size();
    return aMin + (aMax - aMin) * pivot_;
}

void RectTransform::ApplyLocalPosition() {
    glm::vec2 p = AnchorReference() + anchoredPosition_;
    SetLocalPositionRaw(glm::vec3(p, localPosition().z));
}

void RectTransform::OnLocalPositionSet() { anchoredPosition_ = glm::vec2(localPosition()) - AnchorReference(); }

void RectTransform::OnParentSet() {
    ApplyLocalPosition();
    RefreshChildren();
}

void RectTransform::RefreshChildren() {
    for (Transform* c : children())
        if (auto* rc = dynamic_cast<RectTransform*>(c)) {
            rc->ApplyLocalPosition();
            rc->RefreshChildren();
        }
}

void RectTransform::rootSize(glm::vec2 size) {
    if (size == rootSize_) return;
    rootSize_ = size;
    ApplyLocalPosition();
    RefreshChildren();
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    Rect r = rect();
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0});
}

void RectTransform::CopyRectFrom(const RectTransform& o) {
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    pivot_ = o.pivot_;
    anchoredPosition_ = o.anchoredPosition_;
    sizeDelta_ = o.sizeDelta_;
    rootSize_ = o.rootSize_;
    ApplyLocalPosition();
    RefreshChildren();
}

}  // namespace lf

#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace lf {

namespace {
using S = ScrollRect;
const bool kEnums = RegisterEnum<S::MovementType>("ScrollRect.MovementType",
                                                  {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
const auto reg = Register<S>("ScrollRect")
                     .Property<Ref<RectTransform>>("content", &S::content, &S::content)
                     .Property<Ref<RectTransform>>("viewport", &S::viewport, &S::viewport)
                     .Property<bool>("horizontal", &S::horizontal, &S::horizontal)
                     .Property<bool>("vertical", &S::vertical, &S::vertical)
                     .Property<S::MovementType>("movementType", &S::movementType, &S::movementType)
                     .Property<float>("elasticity", &S::elasticity, &S::elasticity)
                     .Property<bool>("inertia", &S::inertia, &S::inertia)
                     .Property<float>("decelerationRate", &S::decelerationRate, &S::decelerationRate)
                     .Property<float>("scrollSensitivity", &S::scrollSensitivity, &S::scrollSensitivity);

// Below this speed (units per second) gliding content stops.
constexpr float kRestSpeed = 1.0f;

// How far content dragged `over` units past an end shows: less and less the further it goes,
// never more than the view's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` that takes about `smoothTime` seconds and never
// overshoots; `speed` carries over between frames.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = 0.0f;
    }
    return out;
}

RectTransform* RectParent(const RectTransform& rt) {
    return dynamic_cast<RectTransform*>(rt.parent());
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

// A window point in the content's parent space, where its anchored position lives.
bool ScrollRect::ContentSpace(glm::vec2 windowPoint, glm::vec2& out) const {
    RectTransform* c = content_.get();
    RectTransform* parent = c ? RectParent(*c) : nullptr;
    return parent && parent->WorldToLocal(windowPoint, out);
}

bool ScrollRect::ViewBounds(Bounds& out) const {
    RectTransform* view = viewRect();
    RectTransform* c = content_.get();
    RectTransform* parent = c ? RectParent(*c) : nullptr;
    if (!view || !parent) return false;
    glm::vec3 corners[4];
    view->GetWorldCorners(corners);
    out = Bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& w : corners) {
        glm::vec2 p;
        if (!parent->WorldToLocal(glm::vec2(w), p)) return false;
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return true;
}

ScrollRect::Bounds ScrollRect::ContentBounds(const Bounds& view) const {
    const RectTransform& c = *content_.get();
    const RectTransform::Rect r = c.rect();
    const glm::vec2 at = glm::vec2(c.localPosition());
    Bounds b{at + r.min(), at + r.max()};
    // Content smaller than the view rests where its pivot says (pivot at the top: at the top).
    const glm::vec2 excess = glm::max(glm::vec2(0.0f), (view.max - view.min) - (b.max - b.min));
    b.min -= excess * c.pivot();
    b.max += excess * (glm::vec2(1.0f) - c.pivot());
    return b;
}

// The move that would bring content shifted by `delta` back within its ends.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    Bounds view;
    if (movementType_ == MovementType::Unrestricted || !content_.get() || !ViewBounds(view)) return offset;
    const Bounds content = ContentBounds(view);
    for (int a = 0; a < 2; ++a) {
        if (!Moves(a)) continue;
        const float toMin = view.min[a] - (content.min[a] + delta[a]);
        const float toMax = view.max[a] - (content.max[a] + delta[a]);
        // Sideways the start is the left edge, vertically the top one: each end wins a tie.
        if (a == 0) {
            if (toMin < -0.001f)
                offset.x = toMin;
            else if (toMax > 0.001f)
                offset.x = toMax;
        } else {
            if (toMax > 0.001f)
                offset.y = toMax;
            else if (toMin < -0.001f)
                offset.y = toMin;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content_.get();
    if (c && c->anchoredPosition() != position) c->anchoredPosition(position);
}

void ScrollRect::OnPointerDown(const PointerDrag&) {
    // A finger on gliding content catches it.
    if (!dragging_) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerDrag& pointer) {
    if (dragging_ || !content_.get()) return;
    if (!ContentSpace(pointer.position, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragPointer_ = pointer.pointerId;
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerDrag& pointer) {
    RectTransform* c = content_.get();
    glm::vec2 local;
    if (!dragging_ || pointer.pointerId != dragPointer_ || !c || !ContentSpace(pointer.position, local))
        return;
    const glm::vec2 current = c->anchoredPosition();
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    for (int a = 0; a < 2; ++a)
        if (!Moves(a)) position[a] = current[a];
    const glm::vec2 offset = Offset(position - current);
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Bounds view;
        if (ViewBounds(view))
            for (int a = 0; a < 2; ++a)
                if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], view.max[a] - view.min[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerDrag& pointer) {
    if (pointer.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(glm::vec2 notches) {
    RectTransform* c = content_.get();
    if (!c || dragging_) return;
    glm::vec2 d = notches;
    if (vertical_ && !horizontal_) d.x = 0.0f;
    // A sideways list scrolls with the plain wheel too: toward the user reads on to the right.
    if (horizontal_ && !vertical_) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = -d.y;
        d.y = 0.0f;
    }
    // Wheel away from the user shows what is above: the content moves down.
    const glm::vec2 current = c->anchoredPosition();
    glm::vec2 position = current - d * scrollSensitivity_;
    // The wheel stops at the ends, elastic or not: a notch past the end does not bounce.
    position += Offset(position - current);
    velocity_ = glm::vec2(0.0f);
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    const float dt = Time::unscaledDeltaTime();
    if (!c || dt <= 0.0f) return;
    const glm::vec2 current = c->anchoredPosition();
    const glm::vec2 offset = Offset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = current;
        for (int a = 0; a < 2; ++a) {
            if (!Moves(a)) {
                velocity_[a] = 0.0f;
            } else if (movementType_ == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(current[a], current[a] + offset[a], speed, elasticity_, dt);
                velocity_[a] = std::abs(speed) < kRestSpeed ? 0.0f : speed;
            } else if (inertia_) {
                velocity_[a] *= std::pow(std::clamp(decelerationRate_, 0.0f, 1.0f), dt);
                if (std::abs(velocity_[a]) < kRestSpeed) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            const glm::vec2 back = Offset(position - current);
            position += back;
            // Content that reaches an end stops there.
            for (int a = 0; a < 2; ++a)
                if (back[a] != 0.0f) velocity_[a] = 0.0f;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia_ && hasPrevious_) {
        // The release speed: the drag's recent speed, smoothed over about a tenth of a second.
        const glm::vec2 now = (c->anchoredPosition() - previousPosition_) / dt;
        velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    previousPosition_ = c->anchoredPosition();
    hasPrevious_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    hasPrevious_ = false;
    velocity_ = glm::vec2(0.0f);
}

}  // namespace lf

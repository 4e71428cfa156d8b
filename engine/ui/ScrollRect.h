#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"

namespace lf {

class RectTransform;

/// A scroll view: pointers dragged inside it move its content rect with them, 1:1; released,
/// the content glides on and slows down (inertia); past its ends it is pulled back (Elastic) or
/// held (Clamped); the mouse wheel scrolls it. The content moves by its anchored position, in
/// its parent's units; its ends are where its edges meet the viewport's. A press that starts on
/// a button inside the view and moves past the event system's drag threshold scrolls instead
/// of clicking. Pointers reach it through a raycast target inside it (an Image on the
/// viewport, transparent if need be, catches presses between the cells). Movement runs on real
/// frame time, so the view scrolls while the game is paused.
class ScrollRect : public Component, public DragHandler {
public:
    enum class MovementType {
        Unrestricted,  ///< no ends
        Elastic,       ///< may be dragged past the ends, and springs back
        Clamped,       ///< stops at the ends
    };

    /// The rect that moves, usually a child of the viewport; nothing scrolls without one.
    Ref<RectTransform> content() const { return content_; }
    void content(Ref<RectTransform> value) { content_ = value; }
    /// The visible window onto the content; default (unset) this object's own rect.
    Ref<RectTransform> viewport() const { return viewport_; }
    void viewport(Ref<RectTransform> value) { viewport_ = value; }
    /// Scrolls sideways, default false (a phone list scrolls up and down).
    bool horizontal() const { return horizontal_; }
    void horizontal(bool value) { horizontal_ = value; }
    /// Scrolls up and down, default true.
    bool vertical() const { return vertical_; }
    void vertical(bool value) { vertical_ = value; }
    /// Default Elastic.
    MovementType movementType() const { return movementType_; }
    void movementType(MovementType value) { movementType_ = value; }
    /// Seconds the elastic pull takes to bring the content back to an end (about; it eases
    /// in), default 0.1.
    float elasticity() const { return elasticity_; }
    void elasticity(float value) { elasticity_ = value; }
    /// Released content keeps its speed and slows down, default true; without it, it stops.
    bool inertia() const { return inertia_; }
    void inertia(bool value) { inertia_ = value; }
    /// Fraction of its speed the gliding content keeps after one second (speed times
    /// rate^seconds), default 0.135.
    float decelerationRate() const { return decelerationRate_; }
    void decelerationRate(float value) { decelerationRate_ = value; }
    /// Content units (its parent's) moved per mouse wheel notch, default 100.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void scrollSensitivity(float value) { scrollSensitivity_ = value; }

    /// The content's speed, its parent's units per second.
    glm::vec2 velocity() const { return velocity_; }
    void velocity(glm::vec2 value) { velocity_ = value; }
    /// True while a pointer drags the content.
    bool isDragging() const { return dragging_; }

    void OnPointerDown(const PointerDrag& pointer) override;
    void OnBeginDrag(const PointerDrag& pointer) override;
    void OnDrag(const PointerDrag& pointer) override;
    void OnEndDrag(const PointerDrag& pointer) override;
    void OnScroll(glm::vec2 notches) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
    };
    RectTransform* viewRect() const;
    bool ContentSpace(glm::vec2 windowPoint, glm::vec2& out) const;
    bool ViewBounds(Bounds& out) const;
    Bounds ContentBounds(const Bounds& view) const;
    glm::vec2 Offset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    bool Moves(int axis) const { return axis == 0 ? horizontal_ : vertical_; }

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 100.0f;

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    int dragPointer_ = 0;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
};

}  // namespace lf

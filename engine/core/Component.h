#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace lf {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

/// Which lifecycle handlers a component type overrides; only those types join the per-frame
/// dispatch lists, so components without an update cost nothing per frame.
enum HandlerBits : uint32_t {
    kHandlesUpdate = 1u << 0,
    kHandlesFixedUpdate = 1u << 1,
    kHandlesLateUpdate = 1u << 2,
};

/// A piece of behaviour or data attached to a game object. The scene calls the handlers below
/// at fixed moments of the frame (see Scene for the order).
class Component : public Object {
public:
    Component();
    ~Component() override;

    /// The object this component is attached to.
    GameObject& gameObject() const { return *gameObject_; }
    /// The object's transform.
    Transform& transform() const;
    /// The object's name.
    const std::string& name() const override;
    /// The object's tag.
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// Enabled flag of the component itself (default true). Disabling runs OnDisable and stops
    /// its updates; enabling runs OnEnable.
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    /// Enabled, and its object active in the hierarchy, with its creation handler run.
    bool isActiveAndEnabled() const { return enabledActive_; }

    /// Lookups on the component's object (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Registration of this component's type (name, fields, execution order), or nullptr.
    const TypeInfo* typeInfo() const;
    /// Execution order from the registration: lower runs first in every handler pass (default 0).
    int executionOrder() const;
    /// Registered type name, or the C++ type name when unregistered.
    std::string typeName() const;

    // Lifecycle handlers. Public so the scene and the physics layer can dispatch them.
    /// Creation handler: once, when the object is first active in a scene.
    virtual void Awake() {}
    /// Each time the component becomes enabled and active.
    virtual void OnEnable() {}
    /// First-frame handler: once, before the first Update; never inside Instantiate.
    virtual void Start() {}
    /// Per-frame update.
    virtual void Update() {}
    /// Every fixed step of 0.02 s of game time, before the physics step.
    virtual void FixedUpdate() {}
    /// After all updates, tasks and tweens of the frame.
    virtual void LateUpdate() {}
    /// Each time the component stops being enabled and active.
    virtual void OnDisable() {}
    /// When the removal of the component or its object takes effect (only if it was awoken).
    virtual void OnDestroy() {}
    /// Contact start with another collider (once per touch).
    virtual void OnCollisionEnter(const Collision&) {}
    /// Contact end.
    virtual void OnCollisionExit(const Collision&) {}
    /// A collider entered a trigger of this object (or this object's collider entered one).
    virtual void OnTriggerEnter(Collider&) {}
    /// Every fixed step while a collider stays inside the trigger.
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    /// A joint on this object broke under `force` newtons; the joint is removed afterwards.
    virtual void OnJointBreak(float /*force*/) {}

    /// Lifecycle state, read by the scene and by tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroying() const { return destroying_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class DispatchList;
    GameObject* gameObject_ = nullptr;
    uint32_t handlers_ = 0;
    int dispatchSlot_[3] = {-1, -1, -1};
    mutable const TypeInfo* typeInfo_ = nullptr;
    mutable bool typeInfoLooked_ = false;
    bool enabled_ = true;
    bool enabledActive_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
};

namespace detail {
// A handler counts as overridden when the type (or a base other than Component) declares it.
// Handlers declared private in the type cannot be inspected and count as overridden.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr uint32_t HandlerMaskOf() {
    return (OverridesUpdate<T>() ? uint32_t(kHandlesUpdate) : 0u) |
           (OverridesFixedUpdate<T>() ? uint32_t(kHandlesFixedUpdate) : 0u) |
           (OverridesLateUpdate<T>() ? uint32_t(kHandlesLateUpdate) : 0u);
}
}  // namespace detail

}  // namespace lf

#include "engine/core/GameObject.h"

namespace lf {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
}  // namespace lf

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace lf {

class Component;
class Scene;
class Transform;
struct PromiseBase;
void CancelOwnedTasks(GameObject& owner);

/// A node of the scene: a name, a tag, a layer, an active flag, a transform and components.
/// Game objects are owned by their scene (or, for prefab templates, by the prefab asset);
/// everything else refers to them through `Ref<GameObject>`.
class GameObject final : public Object {
public:
    /// Creates a detached object with a Transform (or a RectTransform when `rect`). Use
    /// Scene::CreateGameObject or GameObject::Create to put one into a scene.
    explicit GameObject(std::string name = "GameObject", bool rect = false);
    /// True when the object was created as a UI object (its transform is a RectTransform).
    bool hasRectTransform() const { return rectTransform_; }
    ~GameObject() override;

    /// Creates an object in the active scene, under `parent` when given.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Creates a UI object (with a RectTransform) in the active scene under `parent`.
    static GameObject& CreateUI(std::string name, Transform* parent = nullptr);
    /// First active object in the active scene with this name, or a path "Root/Child/Leaf".
    static GameObject* Find(std::string_view nameOrPath);

    const std::string& name() const override { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    /// Tag, default "Untagged".
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    /// Layer index 0..31 (see Layers), default 0 "Default".
    int layer() const { return layer_; }
    void layer(int value);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; runs enable/disable (and first creation) handlers.
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    /// The scene holding this object, or nullptr for prefab templates.
    Scene* scene() const { return scene_; }
    /// Scheduled for destruction (Destroy called, not yet taken effect) or being destroyed.
    bool destroying() const { return destroying_; }
    /// Marked to survive scene changes (on itself or an ancestor).
    bool survivesSceneChange() const;

    /// Adds a component; in a scene and active, its creation and enable handlers run now.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    /// Adds a component made elsewhere (the registry's factories use this).
    Component& AddComponentInstance(std::unique_ptr<Component> component, uint32_t handlerMask);

    /// Components in attachment order; index 0 is the transform.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Self first, then descendants depth first; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Self, then ancestors; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Visits components of this object and its descendants, depth first; stops when the
    /// visitor returns true.
    void VisitComponentsInChildren(bool includeInactive, const std::function<bool(Component&)>& visit) const;
    void VisitComponentsInParent(bool includeInactive, const std::function<bool(Component&)>& visit) const;

private:
    friend class Scene;
    friend class Transform;
    friend class ObjectStore;
    friend struct PromiseBase;
    friend class Scheduler;
    friend void CancelOwnedTasks(GameObject&);

    std::string name_;
    bool rectTransform_ = false;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    size_t storeIndex_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<PromiseBase*> ownedTasks_;  // coroutines bound to this object
};

}  // namespace lf

#include "engine/core/Component.h"

namespace lf {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AddComponentInstance(std::move(c), detail::HandlerMaskOf<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitComponentsInChildren(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitComponentsInChildren(includeInactive, [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    T* found = nullptr;
    VisitComponentsInParent(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found != nullptr;
    });
    return found;
}

}  // namespace lf

#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Transform.h"

namespace lf {

/// Components of one handler kind in the order they are called each frame (execution order,
/// then the order they became enabled). Removal leaves a hole that is compacted later, so
/// handlers may enable, disable and destroy components while the list is being walked.
class DispatchList {
public:
    explicit DispatchList(int slot) : slot_(slot) {}
    void Add(Component& c);
    void Remove(Component& c);
    /// Merges newly added entries and drops holes; call before walking `items`.
    void Prepare();
    const std::vector<Component*>& items() const { return items_; }
    size_t liveCount() const { return items_.size() - holes_ + pending_.size(); }

private:
    int slot_;
    std::vector<Component*> items_;
    std::vector<Component*> pending_;
    size_t holes_ = 0;
};

/// The scene: owns every game object in it, keeps the root order, and runs the lifecycle
/// handlers of the components in the engine's frame order:
///   first-frame handlers -> fixed steps (FixedUpdate, systems) -> Update -> (tasks, tweens)
///   -> LateUpdate -> systems' AfterLateUpdate -> end-of-frame destruction.
class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene that static helpers (GameObject::Create, Instantiate, Find) work on: the running
    /// engine's, nullptr when none runs. Only Engine sets it.
    static Scene* Active();
    static void SetActive(Scene* scene);

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }

    /// Creates an empty object under `parent` (or as a root).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr,
                                 bool rect = false);

    /// Clones `original` (a live object or a prefab template) with every serialized field,
    /// names the clone's root `original.name() + "(Clone)"`, puts it under `parent`, then runs
    /// the creation and enable handlers of the new tree in tree order (execution order first).
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    /// Takes over cloned trees (roots in order) and runs their creation handlers together.
    /// The scene loader uses this so that every creation handler of the scene runs before any
    /// first-frame handler, in one pass ordered by execution order.
    std::vector<GameObject*> Adopt(ObjectStore&& store, Transform* parent = nullptr);

    /// Destruction at the end of the frame, or after `delaySeconds` of game time.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    /// Destruction now, handlers included.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    /// Marks an object (and so its hierarchy) to survive UnloadAll.
    void DontDestroyOnLoad(GameObject& object);
    /// Destroys every object not marked to survive (a scene change), now.
    void UnloadAll();

    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    /// First active object with this name (any depth), or the object at path "Root/Child".
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;

    /// The scene's system of type S, created on first use with S(Scene&).
    template <class S>
    S& System();
    template <class S>
    S* FindSystem() const;

    // Frame phases, called by the engine's frame loop.
    void RunStarts();
    void RunFixedUpdate(float dt);
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame(double gameTime);

    size_t updateCount() const { return update_.liveCount(); }

    // Hooks used by GameObject, Component and Transform.
    void AddRoot(Transform& t);
    void RemoveRoot(Transform& t);
    int RootIndex(const Transform& t) const;
    void SetRootIndex(Transform& t, int index);
    void OnHierarchyChanged(GameObject& object);
    void OnComponentAdded(Component& c);
    void SetObjectActive(GameObject& object, bool value);
    void SetComponentEnabled(Component& c, bool value);

private:
    void Own(std::unique_ptr<GameObject> object);
    void ActivatePass(const std::vector<GameObject*>& roots);
    /// Creation then enable handlers of the components of `objects` that are active, in the
    /// given (tree) order after execution order.
    void CreationPass(const std::vector<GameObject*>& objects);
    void RefreshActive(GameObject& object, std::vector<GameObject*>& becameActive,
                       std::vector<Component*>& toDisable);
    void Enable(Component& c);
    void Disable(Component& c);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Delete(GameObject& object);
    void ProcessPendingDestroys(double gameTime);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    DispatchList update_{0}, fixedUpdate_{1}, lateUpdate_{2};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> endOfFrame_;
    struct Delayed {
        double time;
        Ref<Object> target;
    };
    std::vector<Delayed> delayed_;
    std::map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    bool tearingDown_ = false;
};

/// Clones `original` into the scene of `parent` (or the active scene); see Scene::Instantiate.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    VisitComponents(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    VisitComponents(includeInactive, [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        return false;
    });
    return out;
}

template <class S>
S& Scene::System() {
    auto it = systems_.find(typeid(S));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    systems_.emplace(typeid(S), std::move(s));
    systemOrder_.push_back(&ref);
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](SceneSystem* a, SceneSystem* b) { return a->order() < b->order(); });
    return ref;
}

template <class S>
S* Scene::FindSystem() const {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

}  // namespace lf

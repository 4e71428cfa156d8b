#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lf {

class GameObject;
class Transform;

/// Owns a set of game objects that are not in a scene: the dormant tree of a prefab template,
/// or a freshly cloned tree before the scene adopts it. No lifecycle handler runs here.
class ObjectStore {
public:
    ObjectStore();
    ~ObjectStore();
    ObjectStore(ObjectStore&&) noexcept;
    ObjectStore& operator=(ObjectStore&&) noexcept;

    /// Creates an object, under `parent` when given (which must belong to this store).
    GameObject& Create(std::string name, bool rect, Transform* parent = nullptr);
    /// Objects in creation order (parents before their children).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Objects without a parent, in creation order.
    std::vector<GameObject*> Roots() const;
    /// Hands every object over (the scene adopts them); the store is empty afterwards.
    std::vector<std::unique_ptr<GameObject>> TakeAll();
    bool empty() const { return objects_.empty(); }

private:
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace lf

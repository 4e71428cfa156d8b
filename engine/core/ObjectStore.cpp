#include "engine/core/ObjectStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lf {

ObjectStore::ObjectStore() = default;
ObjectStore::ObjectStore(ObjectStore&&) noexcept = default;
ObjectStore& ObjectStore::operator=(ObjectStore&&) noexcept = default;

ObjectStore::~ObjectStore() {
    // Children before parents, so no transform outlives the links to it.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& ObjectStore::Create(std::string name, bool rect, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name), rect));
    GameObject& go = *objects_.back();
    if (parent) go.transform().SetParent(parent, false);
    go.SetActive(true);  // refresh the hierarchy flag against the parent
    return go;
}

std::vector<GameObject*> ObjectStore::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

std::vector<std::unique_ptr<GameObject>> ObjectStore::TakeAll() {
    return std::move(objects_);
}

}  // namespace lf

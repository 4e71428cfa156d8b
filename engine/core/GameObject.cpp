/*
 * Builds game objects, attaches components to them and walks the transform tree to answer activity
 * and lookup questions. An object starts detached with its transform as component 0; the static
 * creators hand the work to a scene instead. Once scene_ is set, activation and newly added
 * components are passed on to that scene. The two visitors carry the templated child and parent
 * lookups of the header.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/SceneServices.h"
#include "engine/core/Transform.h"

namespace lf {

GameObject::GameObject(std::string name, bool rect) : name_(std::move(name)), rectTransform_(rect) {
    std::unique_ptr<Transform> t;
    if (rect) {
        auto make = SceneServices::Get().makeRectTransform;
        if (!make)
            throw std::logic_error(
                "GameObject: a UI object before the engine's wiring installed RectTransform");
        t = make();
    } else
        t = std::make_unique<Transform>();
    // The transform is attached by hand, without AddComponentInstance, so its handler mask stays
    // 0. transform_ is a plain pointer to the component owned at index 0.
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of attachment; the transform (index 0) goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    // The parent's scene wins over the active one; a missing or detached parent falls back to the
    // active scene.
    Scene* s = parent && parent->gameObject().scene() ? parent->gameObject().scene() : Scene::Active();
    if (!s) throw std::logic_error("GameObject::Create without an active scene");
    return s->CreateGameObject(std::move(name), parent, false);
}

GameObject& GameObject::CreateUI(std::string name, Transform* parent) {
    Scene* s = parent && parent->gameObject().scene() ? parent->gameObject().scene() : Scene::Active();
    if (!s) throw std::logic_error("GameObject::CreateUI without an active scene");
    return s->CreateGameObject(std::move(name), parent, true);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Scene* s = Scene::Active();
    return s ? s->Find(nameOrPath) : nullptr;
}

void GameObject::layer(int value) {
    // Clamps to 0..31, so 40 becomes 31 and -3 becomes 0, which keeps the value usable as a bit
    // position in a 32-bit mask.
    layer_ = value < 0 ? 0 : (value > 31 ? 31 : value);
}

void GameObject::SetActive(bool value) {
    if (scene_) {
        scene_->SetObjectActive(*this, value);
        return;
    }
    // Detached trees (prefab templates) only keep the flags consistent.
    activeSelf_ = value;
    std::function<void(GameObject&)> refresh = [&](GameObject& g) {
        Transform* p = g.transform().parent();
        // Parents are refreshed before their children, because each child reads its parent's new
        // flag. With the root off, a child whose own flag is on gets false; switching the root on
        // again makes it true.
        g.activeInHierarchy_ = g.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        for (Transform* c : g.transform().children()) refresh(c->gameObject());
    };
    refresh(*this);
}

bool GameObject::survivesSceneChange() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject().dontDestroyOnLoad_) return true;
    return false;
}

Component& GameObject::AddComponentInstance(std::unique_ptr<Component> component, uint32_t handlerMask) {
    Component& c = *component;
    // The back pointer and handler mask are set before the scene is told. The reference c stays
    // valid through the move, since only the owning pointer changes hands.
    c.gameObject_ = this;
    c.handlers_ = handlerMask;
    components_.push_back(std::move(component));
    if (scene_) scene_->OnComponentAdded(c);
    return c;
}

void GameObject::VisitComponentsInChildren(bool includeInactive,
                                           const std::function<bool(Component&)>& visit) const {
    // An inactive object ends the search for its whole subtree, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (visit(*c)) return;
    // Walk children by index: a visitor may not restructure the tree, but copying keeps it safe.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* child : kids) {
        bool stop = false;
        child->gameObject().VisitComponentsInChildren(includeInactive, [&](Component& c) {
            // Carries the visitor's answer out of the nested call, which returns nothing; without
            // it the remaining siblings would still be visited.
            stop = visit(c);
            return stop;
        });
        if (stop) return;
    }
}

void GameObject::VisitComponentsInParent(bool includeInactive,
                                         const std::function<bool(Component&)>& visit) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        // Skips this object but keeps climbing, because an inactive object can still have an
        // active parent.
        if (!includeInactive && !g.activeInHierarchy_) continue;
        for (auto& c : g.components_)
            if (visit(*c)) return;
    }
}

}  // namespace lf

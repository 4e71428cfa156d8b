/*
 * Runs component lifecycles and owns the objects behind them. Creating, adopting or activating
 * objects leads to CreationPass, which calls Awake and then Enable; Enable puts components on the
 * dispatch lists and the start queue that the frame phases walk. Handlers may create, disable or
 * destroy anything, so the code collects its targets first, holds them as Ref handles and resolves
 * each again before use. Deferred destruction sets a flag and queues the target, and DestroyNow
 * later runs the closing handlers before the memory is freed.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/HandlerCall.h"
#include "engine/core/Log.h"
#include "engine/core/SceneServices.h"

namespace lf {

namespace {
Scene* g_active = nullptr;

// Destroy flags just the object it is given, so a child learns of a pending destruction by walking
// up through its ancestors.
bool PendingDestroy(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().destroying()) return true;
    return false;
}

double GameTimeNow() {
    auto now = SceneServices::Get().gameTime;
    if (!now) throw std::logic_error("delayed Destroy before the engine's wiring installed the clock");
    return now();
}

// Pre-order walk: an object is listed before its children, and siblings keep their order. Handler
// order within a tree rests on this.
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.transform().children()) CollectTree(c->gameObject(), out);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// DispatchList

void DispatchList::Add(Component& c) {
    // A slot holds -1 when the component is not listed, an index into items_ when it is 0 or more,
    // and an encoded index into pending_ when it is -2 or less. Pending index 0 is stored as -2
    // and index 3 as -5. Anything but -1 means it is already listed, so a second Add does nothing.
    if (c.dispatchSlot_[slot_] != -1) return;
    pending_.push_back(&c);
    c.dispatchSlot_[slot_] = -2 - int(pending_.size() - 1);
}

void DispatchList::Remove(Component& c) {
    int s = c.dispatchSlot_[slot_];
    // Removing an unlisted component does nothing, which lets Disable call Remove on all three
    // lists without checking which handlers the component has.
    if (s == -1) return;
    if (s <= -2)
        pending_[size_t(-2 - s)] = nullptr;
    else {
        // The entry is nulled, not erased, because a frame phase may be walking items_ by index;
        // erasing would shift later components and make the walk skip one.
        items_[size_t(s)] = nullptr;
        ++holes_;
    }
    c.dispatchSlot_[slot_] = -1;
}

void DispatchList::Prepare() {
    bool hasPending =
        std::any_of(pending_.begin(), pending_.end(), [](Component* c) { return c != nullptr; });
    // Entries added and removed again since the last call leave only nulls in pending_, so there
    // is nothing to merge or sort.
    if (!hasPending && holes_ == 0) {
        pending_.clear();
        return;
    }
    if (holes_) items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    holes_ = 0;
    if (hasPending) {
        for (Component* c : pending_)
            if (c) items_.push_back(c);
        pending_.clear();
        // New entries were appended behind the existing ones, so a stable sort keeps the order of
        // enabling among equal execution orders. With orders 0 and 5 listed and a new 0 appended,
        // the result is old 0, new 0, 5.
        std::stable_sort(items_.begin(), items_.end(), [](Component* a, Component* b) {
            return a->executionOrder() < b->executionOrder();
        });
    } else {
        pending_.clear();
    }
    // Compaction and sorting move entries, so every stored slot is rewritten; a stale index would
    // make Remove null out another component.
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->dispatchSlot_[slot_] = int(i);
}

// ---------------------------------------------------------------------------------------------
// Scene

Scene::Scene(std::string name) : name_(std::move(name)) {
    // The first scene constructed while none is active becomes the active one; later scenes leave
    // it alone.
    if (!g_active) g_active = this;
}

Scene::~Scene() {
    tearingDown_ = true;
    // DestroyNow takes each root out of roots_, so the loop walks a copy. Objects go before the
    // systems, so OnDisable and OnDestroy handlers can still reach a system through the scene.
    std::vector<Transform*> roots = roots_;
    for (Transform* r : roots) DestroyNow(r->gameObject());
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
    if (g_active == this) g_active = nullptr;
}

Scene* Scene::Active() {
    return g_active;
}
void Scene::SetActive(Scene* s) {
    g_active = s;
}

void Scene::Own(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    // Delete finds the owning pointer through this index without a search, so it must match the
    // object's position in objects_ at all times.
    object->storeIndex_ = objects_.size();
    if (!object->transform().parent()) roots_.push_back(&object->transform());
    objects_.push_back(std::move(object));
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent, bool rect) {
    auto go = std::make_unique<GameObject>(std::move(name), rect);
    GameObject& ref = *go;
    Own(std::move(go));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    ObjectStore store;
    auto clone = SceneServices::Get().clone;
    if (!clone) throw std::logic_error("Instantiate before the engine's wiring installed the cloner");
    GameObject& root = clone(original, store);
    root.name(original.name() + "(Clone)");
    // The pose is read before Adopt because the creation handlers it runs could move or destroy
    // the original.
    glm::vec3 wp = original.transform().position();
    glm::quat wr = original.transform().rotation();
    auto roots = Adopt(std::move(store), parent);
    GameObject& result = *roots.front();
    // Awake and OnEnable of an active clone have already run here, so they do not see this world
    // pose yet.
    if (worldPositionStays) result.transform().SetPositionAndRotation(wp, wr);
    return result;
}

std::vector<GameObject*> Scene::Adopt(ObjectStore&& store, Transform* parent) {
    // The roots are gathered first because TakeAll empties the store. Every object is then owned
    // by the scene before the activation pass starts.
    std::vector<GameObject*> roots = store.Roots();
    for (auto& o : store.TakeAll()) Own(std::move(o));
    for (GameObject* r : roots) {
        if (parent) {
            r->transform().SetParent(parent, false);  // also refreshes the hierarchy flags
        } else {
            // A parentless tree needs its activeInHierarchy_ flags computed; both lists are
            // dropped because ActivatePass below goes through the whole tree anyway.
            std::vector<GameObject*> activated;
            std::vector<Component*> disabled;
            RefreshActive(*r, activated, disabled);
        }
    }
    ActivatePass(roots);
    return roots;
}

void Scene::ActivatePass(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> objs;
    for (GameObject* r : roots) CollectTree(*r, objs);
    CreationPass(objs);
}

// The components are collected and sorted across all the given objects before the first handler
// runs. Each component then gets Awake directly followed by its own enable step, so a later
// component's Awake comes after an earlier one's OnEnable.
void Scene::CreationPass(const std::vector<GameObject*>& objects) {
    std::vector<Ref<Component>> comps;
    for (GameObject* o : objects)
        if (o->activeInHierarchy())
            for (auto& c : o->components())
                if (!dynamic_cast<Transform*>(c.get())) comps.emplace_back(c.get());
    // Stable, so components with equal execution order stay in tree order.
    std::stable_sort(comps.begin(), comps.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->executionOrder() < b->executionOrder();
    });
    for (auto& ref : comps) {
        Component* c = ref.get();
        // Checked per component, since a handler earlier in this loop may have destroyed it,
        // deactivated its object or queued an ancestor for destruction.
        if (!c || c->destroying_ || !c->gameObject().activeInHierarchy() || PendingDestroy(c->gameObject()))
            continue;
        // Awake does not depend on enabled_: a disabled component on an active object is still
        // awoken, and awoken_ keeps later activations from repeating it.
        if (!c->awoken_) {
            c->awoken_ = true;
            CallHandler(*c, "Awake", [&] { c->Awake(); });
        }
        // Awake may have destroyed the component, so the handle is resolved again before its
        // fields are read.
        c = ref.get();
        if (c && c->enabled_ && !c->enabledActive_ && c->gameObject().activeInHierarchy()) Enable(*c);
    }
}

void Scene::OnComponentAdded(Component& c) {
    if (dynamic_cast<Transform*>(&c)) return;
    GameObject& go = c.gameObject();
    // On an inactive object nothing runs now; awoken_ stays false and CreationPass calls Awake
    // when the object becomes active.
    if (!go.activeInHierarchy() || PendingDestroy(go)) return;
    Ref<Component> ref(c);
    c.awoken_ = true;
    CallHandler(c, "Awake", [&] { c.Awake(); });
    if (ref && c.enabled_ && !c.enabledActive_ && go.activeInHierarchy()) Enable(c);
}

void Scene::Enable(Component& c) {
    if (c.enabledActive_) return;
    // Set before OnEnable runs, so a nested Enable returns at once and a Disable from inside the
    // handler finds the component enabled and can undo the registration.
    c.enabledActive_ = true;
    if (c.handlers_ & kHandlesUpdate) update_.Add(c);
    if (c.handlers_ & kHandlesFixedUpdate) fixedUpdate_.Add(c);
    if (c.handlers_ & kHandlesLateUpdate) lateUpdate_.Add(c);
    Ref<Component> ref(c);
    CallHandler(c, "OnEnable", [&] { c.OnEnable(); });
    // Queued after OnEnable, and only if the component survived it and is still enabled. Switching
    // off and on before the first frame can queue it twice; RunStarts skips the second entry
    // through started_.
    if (ref && !c.started_ && c.enabledActive_) startQueue_.emplace_back(c);
}

void Scene::Disable(Component& c) {
    if (!c.enabledActive_) return;
    // Cleared first, so a nested Disable returns early. OnDisable comes last because the handler
    // may destroy the component, and nothing touches it afterwards.
    c.enabledActive_ = false;
    update_.Remove(c);
    fixedUpdate_.Remove(c);
    lateUpdate_.Remove(c);
    CallHandler(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::SetComponentEnabled(Component& c, bool value) {
    if (dynamic_cast<Transform*>(&c)) return;
    if (c.enabled_ == value) return;
    c.enabled_ = value;
    if (value) {
        // A component that is not awake yet, or sits on an inactive object, just records the flag;
        // CreationPass reads it later.
        if (c.awoken_ && c.gameObject().activeInHierarchy() && !c.destroying_) Enable(c);
    } else {
        Disable(c);
    }
}

// Updates flags and collects what changed without calling a handler, because a handler could alter
// the tree during the recursion. The parent's cached flag must already be current: an object with
// activeSelf_ true under an inactive parent comes out inactive.
void Scene::RefreshActive(GameObject& go, std::vector<GameObject*>& becameActive,
                          std::vector<Component*>& toDisable) {
    Transform* p = go.transform().parent();
    bool now = go.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        if (!now)
            for (auto& c : go.components_)
                if (c->enabledActive_) toDisable.push_back(c.get());
        if (now) becameActive.push_back(&go);
    }
    for (Transform* c : go.transform().children()) RefreshActive(c->gameObject(), becameActive, toDisable);
}

void Scene::SetObjectActive(GameObject& go, bool value) {
    if (go.activeSelf_ == value) return;
    go.activeSelf_ = value;
    OnHierarchyChanged(go);
}

void Scene::OnHierarchyChanged(GameObject& go) {
    std::vector<GameObject*> becameActive;
    std::vector<Component*> toDisable;
    RefreshActive(go, becameActive, toDisable);
    // Raw pointers become handles before the first OnDisable runs, as that handler may destroy
    // components further down the list.
    std::vector<Ref<Component>> dis(toDisable.begin(), toDisable.end());
    for (auto& r : dis)
        if (Component* c = r.get()) Disable(*c);
    // Creation and enable handlers for everything that just became active, in tree order.
    if (!becameActive.empty()) CreationPass(becameActive);
}

// ---------------------------------------------------------------------------------------------
// Roots and lookups

void Scene::AddRoot(Transform& t) {
    if (std::find(roots_.begin(), roots_.end(), &t) == roots_.end()) roots_.push_back(&t);
}
void Scene::RemoveRoot(Transform& t) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &t), roots_.end());
}
int Scene::RootIndex(const Transform& t) const {
    // A transform that is not a root yields the number of roots, not -1.
    return int(std::find(roots_.begin(), roots_.end(), &t) - roots_.begin());
}
void Scene::SetRootIndex(Transform& t, int index) {
    // Removed first, so the index counts among the remaining roots. With four roots, asking for
    // index 9 clamps to 3, which places it last.
    RemoveRoot(t);
    index = std::clamp(index, 0, int(roots_.size()));
    roots_.insert(roots_.begin() + index, &t);
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    // A path is split at its first slash: "A/B/C" looks for a root named "A" and passes "B/C" to
    // that root's transform. If several active roots share the name, each is tried until one leads
    // to an active object.
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (Transform* r : roots_)
            if (r->gameObject().name() == first && r->gameObject().activeInHierarchy())
                if (Transform* t = r->Find(nameOrPath.substr(slash + 1)))
                    if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        return nullptr;
    }
    std::function<GameObject*(Transform*)> walk = [&](Transform* t) -> GameObject* {
        GameObject& g = t->gameObject();
        // An inactive object ends the search of its whole branch, since nothing below it can be
        // active.
        if (!g.activeInHierarchy()) return nullptr;
        if (g.name() == nameOrPath) return &g;
        for (Transform* c : t->children())
            if (GameObject* f = walk(c)) return f;
        return nullptr;
    };
    for (Transform* r : roots_)
        if (GameObject* f = walk(r)) return f;
    return nullptr;
}

void Scene::VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const {
    std::vector<Transform*> roots = roots_;
    for (Transform* r : roots) {
        bool stop = false;
        r->gameObject().VisitComponentsInChildren(includeInactive, [&](Component& c) {
            // The visitor's last answer is kept outside the lambda so that true also ends the loop
            // over the remaining roots.
            stop = visit(c);
            return stop;
        });
        if (stop) return;
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (object.scene_ != this) return;
    if (delaySeconds > 0.0f) {
        // Until the delay runs out the object is not flagged, so it still gets its first frame and
        // updates as usual.
        delayed_.push_back({GameTimeNow() + delaySeconds, Ref<Object>(&object)});
        return;
    }
    if (object.destroying_) return;
    // The flag takes effect at once, holding back any Awake or Start still to come in this
    // object's tree, while Update calls go on until the queue is processed. It also prevents
    // queueing the object twice.
    object.destroying_ = true;
    endOfFrame_.emplace_back(&object);
}

void Scene::Destroy(Component& component, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        delayed_.push_back({GameTimeNow() + delaySeconds, Ref<Object>(&component)});
        return;
    }
    if (component.destroying_) return;
    component.destroying_ = true;
    endOfFrame_.emplace_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object.scene_ == this) DestroyNow(object);
}
void Scene::DestroyImmediate(Component& component) {
    DestroyNow(component);
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    object.dontDestroyOnLoad_ = true;
}

void Scene::UnloadAll() {
    // A copy, because DestroyNow removes entries from roots_ while the loop runs.
    std::vector<Transform*> roots = roots_;
    for (Transform* r : roots)
        if (!r->gameObject().survivesSceneChange()) DestroyNow(r->gameObject());
}

// Tears down a whole tree in fixed stages: flag all objects, cancel their tasks, disable all
// components, then call OnDestroy. Every OnDisable in the tree thus comes before the first
// OnDestroy, and both run while parent links are still in place.
void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* g : tree) g->destroying_ = true;
    // Coroutines bound to these objects end first, without resuming.
    if (auto cancel = SceneServices::Get().cancelOwnedTasks)
        for (GameObject* g : tree) cancel(*g);
    std::vector<Ref<Component>> comps;
    for (GameObject* g : tree)
        for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get()) Disable(*c);
    // A component that was never awoken gets no OnDestroy, so the handler pairs with Awake.
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->awoken_) {
            c->destroying_ = true;
            CallHandler(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    Ref<GameObject> alive(object);
    if (!alive) return;  // a handler destroyed it already
    Transform& t = object.transform();
    // The top object is unlinked from its parent or the root list before it is freed; otherwise a
    // dangling Transform pointer would stay there.
    if (t.parent()) {
        auto& sib = t.parent()->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
        t.parent_ = nullptr;
    } else {
        RemoveRoot(t);
    }
    Delete(object);
}

// Frees children before their parent and calls no lifecycle handlers itself; DestroyNow has done
// that by this point.
void Scene::Delete(GameObject& object) {
    std::vector<Transform*> kids = object.transform().children_;
    for (Transform* k : kids) Delete(k->gameObject());
    object.transform().children_.clear();
    size_t i = object.storeIndex_;
    if (i >= objects_.size() || objects_[i].get() != &object) return;
    std::unique_ptr<GameObject> dying = std::move(objects_[i]);
    // The last object fills the gap, so removal needs no shifting. Deleting index 1 of 5 moves the
    // object at index 4 to 1 and updates its storeIndex_. As a result, objects_ does not stay in
    // creation order.
    if (i != objects_.size() - 1) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->storeIndex_ = i;
    }
    objects_.pop_back();
    // The destructor runs once objects_ and the moved index are consistent again.
    dying.reset();
}

void Scene::DestroyNow(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    Ref<Component> ref(component);
    Disable(component);
    if (ref && component.awoken_) {
        component.destroying_ = true;
        CallHandler(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    // OnDisable or OnDestroy may already have removed the component. Erasing it from the list
    // below is what frees it.
    if (!ref) return;
    auto& list = component.gameObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Scene::ProcessPendingDestroys(double gameTime) {
    for (size_t i = 0; i < delayed_.size();) {
        // The small tolerance lets a deadline count as reached when floating-point rounding leaves
        // the clock just short of it.
        if (delayed_[i].time <= gameTime + 1e-9) {
            Ref<Object> target = delayed_[i].target;
            // The next entry slides into position i, so i advances only in the branch that keeps
            // its entry.
            delayed_.erase(delayed_.begin() + long(i));
            if (Object* o = target.get()) {
                if (auto* go = dynamic_cast<GameObject*>(o)) {
                    if (!go->destroying_) {
                        go->destroying_ = true;
                        endOfFrame_.emplace_back(go);
                    }
                } else if (auto* c = dynamic_cast<Component*>(o)) {
                    c->destroying_ = true;
                    endOfFrame_.emplace_back(c);
                }
            }
        } else {
            ++i;
        }
    }
    // Handlers may destroy more; keep going until the frame's list is empty.
    for (int round = 0; round < 16 && !endOfFrame_.empty(); ++round) {
        // The queue is moved out so that a Destroy call from a handler appends to a fresh list,
        // not to the one being walked. Such additions are handled in the next round; after 16
        // rounds the rest waits for the next call.
        auto batch = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& r : batch) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(*c);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Frame phases

void Scene::RunStarts() {
    // A Start handler may enable further components, which then start in a following round of the
    // same call. The cap of 64 stops an endless chain; what is left stays queued.
    for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            // Handles whose target is gone sort as order 0 and are skipped in the loop below.
            Component* x = a.get();
            Component* y = b.get();
            return (x ? x->executionOrder() : 0) < (y ? y->executionOrder() : 0);
        });
        for (auto& r : batch) {
            // A component disabled before its Start drops out of the queue here, but started_
            // stays false, so the next Enable queues it again.
            Component* c = r.get();
            // An object whose destruction is pending gets no first frame.
            if (!c || c->started_ || !c->enabledActive_ || c->destroying_ || PendingDestroy(c->gameObject()))
                continue;
            c->started_ = true;
            CallHandler(*c, "Start", [&] { c->Start(); });
        }
    }
}

void Scene::RunFixedUpdate(float dt) {
    fixedUpdate_.Prepare();
    const auto& items = fixedUpdate_.items();
    // Add writes to pending_ and Remove leaves nulls, so n stays valid throughout the walk. A
    // component enabled by one of these handlers joins at the next Prepare.
    for (size_t i = 0, n = items.size(); i < n; ++i) {
        Component* c = items[i];
        if (c && c->started_) CallHandler(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
    // Systems step after all FixedUpdate handlers, so they work with what those handlers set in
    // this step.
    for (SceneSystem* s : systemOrder_) s->FixedStep(dt);
}

void Scene::RunUpdate() {
    update_.Prepare();
    const auto& items = update_.items();
    for (size_t i = 0, n = items.size(); i < n; ++i) {
        Component* c = items[i];
        // A component can be listed before its Start has run, for example when enabled after
        // RunStarts; it gets no Update until then.
        if (c && c->started_) CallHandler(*c, "Update", [&] { c->Update(); });
    }
}

void Scene::RunLateUpdate() {
    lateUpdate_.Prepare();
    const auto& items = lateUpdate_.items();
    for (size_t i = 0, n = items.size(); i < n; ++i) {
        Component* c = items[i];
        if (c && c->started_) CallHandler(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
    // Runs after the last LateUpdate handler, in the systems' own order.
    for (SceneSystem* s : systemOrder_) s->AfterLateUpdate();
}

void Scene::RunEndOfFrame(double gameTime) {
    ProcessPendingDestroys(gameTime);
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    // The parent's scene takes precedence, so the clone lands in the same scene as its parent even
    // when another one is active.
    Scene* s = parent && parent->gameObject().scene() ? parent->gameObject().scene() : Scene::Active();
    if (!s) throw std::logic_error("Instantiate without an active scene");
    return s->Instantiate(original, parent, worldPositionStays);
}

}  // namespace lf

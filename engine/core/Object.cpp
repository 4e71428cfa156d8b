/*
 * Gives each object a slot in a process-wide table and passes destruction requests to the scene
 * that holds it. Construction acquires a slot and destruction releases it for reuse. A handle is
 * an index plus a generation, and it resolves only while both still match the slot.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lf {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: index 0 + generation 0 is "empty"
    std::vector<uint32_t> freeList;
    size_t live = 0;
    uint64_t nextId = 1;
};
// Never destroyed: cached prefab templates release their slots during static destruction.
Table& table() {
    static Table* t = new Table;
    return *t;
}
}  // namespace

Object::Object() : instanceId_(table().nextId++) {
    ObjectTable::Acquire(this, handleIndex_, handleGeneration_);
}

Object::~Object() {
    // Runs after the derived destructors, so handles still resolve while those execute.
    ObjectTable::Release(handleIndex_);
}

void ObjectTable::Acquire(Object* object, uint32_t& index, uint32_t& generation) {
    Table& t = table();
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& s = t.slots[index];
    // Generation 0 is skipped on wrap-around, since it marks the empty handle. A new slot goes
    // from 0 to 1, release makes it 2 and the next owner gets 3, so a handle holding 1 no longer
    // resolves.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.object = object;
    generation = s.generation;
    ++t.live;
}

void ObjectTable::Release(uint32_t index) {
    Table& t = table();
    Slot& s = t.slots[index];
    s.object = nullptr;
    ++s.generation;  // every outstanding handle goes stale at once
    if (s.generation == 0) s.generation = 1;
    t.freeList.push_back(index);
    --t.live;
}

Object* ObjectTable::Resolve(uint32_t index, uint32_t generation) {
    Table& t = table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

size_t ObjectTable::LiveCount() {
    return table().live;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // An object without a scene, such as a prefab template, is left untouched.
        if (Scene* s = go->scene()) s->Destroy(*go, delaySeconds);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // The component must be attached, because gameObject() dereferences its pointer unchecked.
        if (Scene* s = c->gameObject().scene()) s->Destroy(*c, delaySeconds);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (Scene* s = go->scene()) s->DestroyImmediate(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (Scene* s = c->gameObject().scene()) s->DestroyImmediate(*c);
    }
}

}  // namespace lf

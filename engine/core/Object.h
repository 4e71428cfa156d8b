#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lf {

class GameObject;
class Transform;

/// Base of everything that lives in a scene or a prefab: game objects and their components.
/// Each object holds a slot in the process-wide object table, so `Ref<T>` handles can tell
/// whether it still exists.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Index of this object's slot in the object table (stable for the object's life).
    uint32_t handleIndex() const { return handleIndex_; }
    /// Generation of the slot when this object took it; a stale handle has another one.
    uint32_t handleGeneration() const { return handleGeneration_; }
    /// Unique, increasing id of this object (never reused).
    uint64_t instanceId() const { return instanceId_; }

    /// Name of the object; for components, the name of their game object.
    virtual const std::string& name() const = 0;

    /// Schedules destruction of a game object or component at the end of the frame, or after
    /// `delaySeconds` of game time. Until then the object is still present.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    /// Destroys a game object or component at once, running its handlers now.
    static void DestroyImmediate(Object* object);

private:
    uint32_t handleIndex_;
    uint32_t handleGeneration_;
    uint64_t instanceId_;
};

/// The process-wide table behind `Ref<T>`: slot index -> (object, generation).
class ObjectTable {
public:
    /// The object in `index` if its generation still equals `generation`, else nullptr.
    static Object* Resolve(uint32_t index, uint32_t generation);
    /// Number of live objects (for leak checks in tests).
    static size_t LiveCount();

private:
    friend class Object;
    static void Acquire(Object* object, uint32_t& index, uint32_t& generation);
    static void Release(uint32_t index);
};

}  // namespace lf

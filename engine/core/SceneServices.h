#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace lf {

class GameObject;
class ObjectStore;
class Transform;
struct TypeInfo;

/// What the scene needs from the layers above core, which core cannot include: the engine's
/// wiring (engine/app/EngineWiring.cpp) installs each once at start-up. Every entry is required;
/// using the scene before the wiring ran is a logic error, not a silent default.
struct SceneServices {
    /// Deep copy of `source` and its subtree into `store` (engine/assets Cloner).
    GameObject& (*clone)(const GameObject& source, ObjectStore& store) = nullptr;
    /// A new RectTransform for an object created as a UI object (engine/ui).
    std::unique_ptr<Transform> (*makeRectTransform)() = nullptr;
    /// Ends the coroutines owned by `owner` without resuming them (engine/time).
    void (*cancelOwnedTasks)(GameObject& owner) = nullptr;
    /// The registered type of a component's dynamic type, or nullptr (engine/assets Registry).
    const TypeInfo* (*findType)(std::type_index type) = nullptr;
    /// A registered type's execution order (lower runs first) and name.
    int (*executionOrder)(const TypeInfo& type) = nullptr;
    const std::string& (*typeName)(const TypeInfo& type) = nullptr;
    /// Game time now, seconds (engine/time): delayed destruction counts from it.
    double (*gameTime)() = nullptr;

    /// The one instance.
    static SceneServices& Get();
    /// True once every entry is installed.
    bool complete() const;
};

}  // namespace lf

/*
 * Forwards a component's identity queries to its game object and reads its type registration
 * through the hooks in SceneServices. The forwarding calls dereference gameObject_ unchecked, so
 * the component must already be attached. Execution order and type name both start from the one
 * cached registration pointer.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneServices.h"
#include "engine/core/Transform.h"

namespace lf {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

// Within a scene the change is handed to the scene; without one only the flag is stored.
void Component::enabled(bool value) {
    if (gameObject_ && gameObject_->scene())
        gameObject_->scene()->SetComponentEnabled(*this, value);
    else
        enabled_ = value;
}

const TypeInfo* Component::typeInfo() const {
    if (!typeInfoLooked_) {
        auto find = SceneServices::Get().findType;
        typeInfo_ = find ? find(std::type_index(typeid(*this))) : nullptr;
        // A null result is cached too, so this component then keeps order 0 and its C++ type name.
        typeInfoLooked_ = true;
    }
    return typeInfo_;
}

int Component::executionOrder() const {
    const TypeInfo* t = typeInfo();
    return t ? SceneServices::Get().executionOrder(*t) : 0;
}

std::string Component::typeName() const {
    const TypeInfo* t = typeInfo();
    return t ? SceneServices::Get().typeName(*t) : std::string(typeid(*this).name());
}

}  // namespace lf

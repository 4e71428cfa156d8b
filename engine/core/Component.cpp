#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace lf {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::enabled(bool value) {
    if (gameObject_ && gameObject_->scene())
        gameObject_->scene()->SetComponentEnabled(*this, value);
    else
        enabled_ = value;
}

const TypeInfo* Component::typeInfo() const {
    if (!typeInfoLooked_) {
        typeInfo_ = Registry::Get().Find(std::type_index(typeid(*this)));
        if (typeInfo_) typeInfo_->fields();  // resolves inherited fields and execution order
        typeInfoLooked_ = true;
    }
    return typeInfo_;
}

int Component::executionOrder() const {
    const TypeInfo* t = typeInfo();
    return t ? t->executionOrder : 0;
}

std::string Component::typeName() const {
    const TypeInfo* t = typeInfo();
    return t ? t->name : std::string(typeid(*this).name());
}

}  // namespace lf

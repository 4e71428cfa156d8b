#pragma once

#include <stdexcept>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"

/// A scene component with one registered instance, reached as `T::I()`. Reading `I()` finds the
/// scene's active `T` or creates one on a new object named after `T`. The first registered
/// instance survives scene changes; a second one loses its component (its object stays).
template <class T>
class Singleton : public lf::Component {
public:
    /// The registered component; found in the scene or created when the slot is empty.
    static T& I() {
        lf::Ref<T>& s = slot();
        if (!s) {
            if (lf::Scene* scene = lf::Scene::Active())
                if (T* found = scene->template FindObjectOfType<T>()) s = lf::Ref<T>(found);
        }
        if (!s) {
            lf::GameObject& go = lf::GameObject::Create(ClassName());
            T& added = go.AddComponent<T>();  // its creation handler registers it
            s = lf::Ref<T>(added);
        }
        return *s;
    }

    /// Registration of this component (the creation handler).
    void Awake() override {
        lf::Ref<T>& s = slot();
        T* self = static_cast<T*>(this);
        if (!s) {
            s = lf::Ref<T>(self);
            if (lf::Scene* scene = gameObject().scene()) scene->DontDestroyOnLoad(gameObject());
        } else if (s.get() != self) {
            lf::Object::Destroy(this);
        }
        // Otherwise I() found this component before its creation handler ran: nothing to do.
    }

private:
    static std::string ClassName() {
        const lf::TypeInfo* t = lf::Registry::Get().Find(typeid(T));
        return t ? t->name : std::string("Singleton");
    }
    static lf::Ref<T>& slot() {
        static lf::Ref<T> s;
        static const bool registered = [] {
            lf::StaticResets::Add([] { slot().reset(); });
            return true;
        }();
        (void)registered;
        return s;
    }
};

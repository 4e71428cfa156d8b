#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"

namespace Ad {

/// The SDK module's scene-component singleton: the first instance takes the slot and runs
/// Init; a later one has its whole object destroyed and Init does not run. Never marks an object
/// to survive scene changes.
template <class T>
class Singleton : public lf::Component {
public:
    /// The slot's current content; empty until a component registered (or after it died).
    static T* Instance() { return slot().get(); }
    /// True while the slot holds a live component.
    static bool IsInitialized() { return static_cast<bool>(slot()); }

    void Awake() override {
        lf::Ref<T>& s = slot();
        T* self = static_cast<T*>(this);
        if (!s) {
            s = lf::Ref<T>(self);
        } else if (s.get() != self) {
            lf::Object::Destroy(&gameObject());
            return;
        }
        Init();
    }
    void OnDestroy() override {
        lf::Ref<T>& s = slot();
        if (s.get() == static_cast<T*>(this)) s.reset();
    }

protected:
    /// Hook run after registration; empty in the base.
    virtual void Init() {}

private:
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

}  // namespace Ad

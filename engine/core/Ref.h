#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"

namespace lf {

/// Thrown when code dereferences a `Ref` whose target has been destroyed (or was never set).
class DeadReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A non-owning handle to a scene object or component: an index plus a generation into the
/// object table. Once the target is destroyed the handle reads as empty instead of dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            index_ = target->handleIndex();
            generation_ = target->handleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or nullptr once it has been destroyed.
    T* get() const {
        if (generation_ == 0) return nullptr;
        Object* o = ObjectTable::Resolve(index_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    /// The target; throws DeadReferenceError when it is gone.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    /// True when the handle was set to some object, alive or not.
    bool wasSet() const { return generation_ != 0; }
    void reset() { index_ = 0, generation_ = 0; }

    /// The same target viewed as another type (dynamic_cast); empty when it is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

private:
    T& Checked() const {
        T* p = get();
        if (!p)
            throw DeadReferenceError(wasSet() ? "access to a destroyed object"
                                              : "access to an empty reference");
        return *p;
    }
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace lf

template <class T>
struct std::hash<lf::Ref<T>> {
    size_t operator()(const lf::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>()((uint64_t(r.index()) << 32) | r.generation());
    }
};

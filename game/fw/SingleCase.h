#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/StaticResets.h"

namespace detail {
/// The plain-object singleton pattern shared by SingleCase and Ad::SingleCase: each closed type
/// has its own slot; the instance is made on first read and its Init runs before the slot holds
/// it. Released instances are kept alive (callers may still hold them) until the process ends.
template <class T, class Base>
class SingleCaseSlot {
public:
    static T& Instance() {
        State& st = state();
        if (!st.instance) {
            if (st.constructing)
                throw std::logic_error("Instance read again while its Init runs (the slot is still empty)");
            st.constructing = true;
            std::unique_ptr<T> made;
            try {
                made.reset(new T());
                static_cast<Base*>(made.get())->Init();  // virtual: runs T's override
            } catch (...) {
                st.constructing = false;
                throw;
            }
            st.constructing = false;
            st.instance = std::move(made);
        }
        return *st.instance;
    }
    static bool IsInitialized() { return state().instance != nullptr; }
    static void Release(const T* which) {
        State& st = state();
        if (st.instance.get() == which) st.retired.push_back(std::move(st.instance));
    }

private:
    struct State {
        std::unique_ptr<T> instance;
        std::vector<std::unique_ptr<T>> retired;
        bool constructing = false;
    };
    static State& state() {
        static State s;
        static const bool registered = [] {
            lf::StaticResets::Add([] { Release(state().instance.get()); });
            return true;
        }();
        (void)registered;
        return s;
    }
};
}  // namespace detail

/// A plain-object singleton of the game module, reached as `T::Instance()`: constructed on the
/// first read, then `Init()` runs (before the slot holds it, so Init must not read Instance()).
template <class T>
class SingleCase {
public:
    virtual ~SingleCase() = default;
    /// The one object; made on first read.
    static T& Instance() { return Slot::Instance(); }
    /// True while the slot holds an object.
    static bool IsInitialized() { return Slot::IsInitialized(); }
    /// Releases the slot if this object holds it; the next Instance() makes a fresh one.
    void ShutDown() { Slot::Release(static_cast<const T*>(this)); }

protected:
    /// Hook run once the object is constructed; empty in the base.
    virtual void Init() {}

private:
    using Slot = detail::SingleCaseSlot<T, SingleCase<T>>;
    friend Slot;
};

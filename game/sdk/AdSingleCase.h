#pragma once

#include "game/fw/SingleCase.h"

namespace Ad {

/// The SDK module's plain-object singleton; behaves exactly as SingleCase, with its own slot.
template <class T>
class SingleCase {
public:
    virtual ~SingleCase() = default;
    static T& Instance() { return Slot::Instance(); }
    static bool IsInitialized() { return Slot::IsInitialized(); }
    void ShutDown() { Slot::Release(static_cast<const T*>(this)); }

protected:
    virtual void Init() {}

private:
    using Slot = ::detail::SingleCaseSlot<T, SingleCase<T>>;
    friend Slot;
};

}  // namespace Ad

#pragma once

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace lf {

/// Runs one handler of `c`; an exception is logged with the component's type, the handler's name
/// and the object's name, and the frame goes on, as it would in any engine.
template <class F>
void CallHandler(Component& c, const char* handler, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in {}.{} on '{}': {}", c.typeName(), handler, c.name(), e.what()));
    } catch (...) {
        Log::Error(fmt::format("Exception in {}.{} on '{}'", c.typeName(), handler, c.name()));
    }
}

}  // namespace lf

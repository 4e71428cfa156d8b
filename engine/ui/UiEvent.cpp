#include "engine/ui/UiEvent.h"

#include <exception>

namespace lf {

void UiEvent::Invoke(const std::function<void(const char*)>& onError) {
    // Listeners may add or remove listeners: walk a snapshot of the handles, look each one up.
    std::vector<int> handles;
    handles.reserve(listeners_.size());
    for (auto& l : listeners_) handles.push_back(l.first);
    for (int h : handles) {
        std::function<void()> fn;
        for (auto& l : listeners_)
            if (l.first == h) fn = l.second;
        if (!fn) continue;
        try {
            fn();
        } catch (const std::exception& e) {
            if (onError) onError(e.what());
        } catch (...) {
            if (onError) onError("unknown exception");
        }
    }
}

}  // namespace lf

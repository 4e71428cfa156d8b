#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace lf {

/// A list of listeners called in the order they were added. Each listener gets a handle for
/// removing it again. A listener removed while the event runs is not called afterwards.
class UiEvent {
public:
    /// Adds a listener; returns its handle (positive, unique within this event).
    int AddListener(std::function<void()> listener) {
        listeners_.emplace_back(++lastHandle_, std::move(listener));
        return lastHandle_;
    }
    /// Removes the listener with `handle`; false when there is none.
    bool RemoveListener(int handle) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == handle) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }
    /// Calls every listener; `onError` receives what a throwing listener threw, and the rest
    /// still run.
    void Invoke(const std::function<void(const char* what)>& onError = {});

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int lastHandle_ = 0;
};

}  // namespace lf

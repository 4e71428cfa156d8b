#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace lf {

class Transform;

/// How the prefab reader and the cloner reach the fields a RectTransform adds to a Transform.
/// RectTransform lives in the UI layer above assets, so the engine's wiring
/// (engine/app/EngineWiring.cpp) installs these once at start-up.
struct RectFields {
    /// Copies anchors, pivot, size and anchored position from `source` to `destination`, both
    /// RectTransforms.
    void (*copy)(const Transform& source, Transform& destination) = nullptr;
    /// Sets one of anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, offsetMin, offsetMax;
    /// false for any other name.
    bool (*setVec2)(Transform& rect, std::string_view field, glm::vec2 value) = nullptr;

    /// The one instance.
    static RectFields& Get();
};

}  // namespace lf

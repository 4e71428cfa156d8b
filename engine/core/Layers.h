#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lf {

/// The 32 named layers. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
/// 5 "UI", 8 "Player", 9 "Preview". Layers drive camera culling, ray-cast masks and the collision matrix.
class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr int kPlayer = 8;

    /// Index of the layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// Name of layer `index`, or "" when unnamed.
    static const std::string& LayerToName(int index);
    /// Bit mask of the named layers; unknown names are ignored.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Names a free layer slot (content may add layers).
    static void SetLayerName(int index, std::string name);
};

}  // namespace lf

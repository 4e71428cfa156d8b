/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks. The
 * table is filled on first use, and renaming a slot changes what later lookups return.
 */
#include "engine/core/Layers.h"

#include <stdexcept>

namespace lf {

namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        a[8] = "Player";
        a[9] = "Preview";  // 3D previews drawn into textures for the UI; the level's camera skips it
        return a;
    }();
    return n;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& n = names();
    // Unnamed slots are skipped, so an empty name gives -1 instead of matching a free slot.
    for (int i = 0; i < 32; ++i)
        if (!n[size_t(i)].empty() && n[size_t(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) {
    static const std::string empty;
    if (index < 0 || index >= 32) return empty;
    return names()[size_t(index)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    for (auto n : list) {
        int i = NameToLayer(n);
        // The check keeps -1 out of the shift. "Default" and "UI" give 1 | 32 = 33.
        if (i >= 0) mask |= 1u << i;
    }
    return mask;
}

void Layers::SetLayerName(int index, std::string name) {
    if (index < 0 || index >= 32) throw std::out_of_range("layer index out of range");
    names()[size_t(index)] = std::move(name);
}

}  // namespace lf

#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

/// Loading of resources by path (relative to the content folder, without extension).
class LoadUtil {
public:
    /// A switch no loading path reads; loading always goes to the resource folders.
    static bool isAddressable;

    /// The asset stored under `path`, or none. For GameObject: the prefab template's root.
    template <class T>
    static auto Load(std::string_view path) {
        if constexpr (std::is_same_v<T, lf::GameObject>)
            return lf::Resources::LoadPrefab(path);
        else
            return lf::Resources::Load<T>(path);
    }

    /// Every asset of type T in the folder `path` (not below it), ordered by name.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view path) {
        return lf::Resources::LoadAll<T>(path);
    }
};

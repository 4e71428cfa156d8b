#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"

namespace lf {

class GameObject;
class ContentError;

/// Loads assets by resource path (relative to the content folder, without extension). The
/// extension tells the kind: ".prefab.json", ".scene.json", ".mat.json", ".sprite.json",
/// ".rendertexture.json", ".wav", ".ttf" ... Each asset type registers its loader once. Loaded assets are
/// cached.
class Resources {
public:
    /// The content folder (default: "content" next to the executable).
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();

    /// The asset at `path`, or nullptr when no file exists. Broken content throws ContentError.
    template <class A>
    static std::shared_ptr<A> Load(std::string_view path) {
        return std::dynamic_pointer_cast<A>(LoadAny(typeid(A), path));
    }
    static std::shared_ptr<Asset> LoadAny(std::type_index type, std::string_view path);

    /// Every asset of this kind directly in `folder` (not below it), ordered by file name.
    template <class A>
    static std::vector<std::shared_ptr<A>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<A>> out;
        for (auto& a : LoadAllAny(typeid(A), folder))
            if (auto t = std::dynamic_pointer_cast<A>(a)) out.push_back(std::move(t));
        return out;
    }
    static std::vector<std::shared_ptr<Asset>> LoadAllAny(std::type_index type, std::string_view folder);

    /// Loads every asset file in `folder` and below, each with every loader its file name's
    /// extension names, so damaged content is found now rather than when first used. Throws the
    /// first ContentError, or, when `onError` is given, hands it each one and goes on. Returns
    /// the number of files loaded (0 when there is no such folder).
    static int LoadTree(std::string_view folder,
                        const std::function<void(const ContentError&)>& onError = {});

    /// The template root of the prefab at `path` (a dormant tree that lives for the run), or
    /// nullptr when no such prefab exists.
    static GameObject* LoadPrefab(std::string_view path);
    /// The resource path of the loaded prefab whose template root is `root` (references to
    /// prefabs hold the root only), or "" when no loaded prefab has it.
    static std::string PrefabPath(const GameObject* root);

    using Loader =
        std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& path)>;
    /// Registers the loader of an asset type for files ending in `extension`.
    static void RegisterLoader(std::type_index type, std::string extension, Loader loader);
    /// Makes an asset available under a path without a file (built-in meshes and materials).
    static void AddBuiltin(std::type_index type, std::string path, std::shared_ptr<Asset> asset);
    /// Content-relative name of a file, for error messages.
    static std::string DisplayName(const std::filesystem::path& file);
    /// Drops every cached asset (tests; assets in use stay alive through their owners).
    static void ClearCache();
};

}  // namespace lf

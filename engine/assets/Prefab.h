#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/SourceMap.h"
#include "engine/core/ObjectStore.h"

namespace lf {

class GameObject;

/// Deepest tree of objects a prefab or scene may build, nested prefab instances included
/// (engine passes over a tree recurse). Our deepest content nests 7 objects.
constexpr int kMaxObjectDepth = 32;
/// Sane ranges of transform values in content; anything beyond (or not finite) is an error.
/// Positions, offsets and sizes: meters in a level, UI units on the 1080 x 1920 canvas.
constexpr float kMaxPosition = 100000.0f;
/// Scales, either sign (a negative scale mirrors).
constexpr float kMaxScale = 10000.0f;
/// Euler angles, degrees.
constexpr float kMaxDegrees = 100000.0f;

/// A prefab template: a dormant tree of objects read from a ".prefab.json" file. Instantiating
/// it clones the tree into a scene; the template itself never receives lifecycle handlers.
class PrefabAsset : public Asset {
public:
    GameObject* root() const { return root_; }
    ObjectStore& store() { return store_; }
    void root(GameObject* r) { root_ = r; }
    /// Objects on the longest path from the root down (1 for a lone root).
    int height() const { return height_; }
    void height(int h) { height_ = h; }
    /// Where each object, component and field of the template is written. A template loaded
    /// from its file holds none while the game runs: the first call reads the file again to
    /// find them (and finds none if the file can no longer be read).
    const SourceMap& sources() const;

private:
    friend class PrefabReader;
    ObjectStore store_;
    mutable std::unique_ptr<SourceMap> sources_;
    std::filesystem::path sourceFile_;  // read again for sources(); empty when read from a document
    std::string sourceName_;
    GameObject* root_ = nullptr;
    int height_ = 1;
};

/// A scene file: dormant root objects, cloned into the scene when it loads.
class SceneAsset : public Asset {
public:
    const std::vector<GameObject*>& roots() const { return roots_; }
    ObjectStore& store() { return store_; }
    void roots(std::vector<GameObject*> r) { roots_ = std::move(r); }
    /// Where each object, component and field of the scene file is written; found the way
    /// PrefabAsset::sources() finds them.
    const SourceMap& sources() const;

private:
    friend class PrefabReader;
    ObjectStore store_;
    mutable std::unique_ptr<SourceMap> sources_;
    std::filesystem::path sourceFile_;
    std::string sourceName_;
    std::vector<GameObject*> roots_;
};

/// Reads the prefab and scene JSON format:
///   object: {"name", "active", "tag", "layer", "transform" | "rect", "components": [...],
///            "children": [...]}
///   nested prefab instance (in "children" or a scene's "objects"):
///           {"prefab": "Path", "name"?, "active"?, "tag"?, "layer"?, "transform" | "rect"?,
///            "components"?: [...added...], "children"?: [...added...], "overrides"?: [...]}
///   component: {"type": "Name", "enabled"?: bool, <field>: <value>, ...}
///   override: {"path": "A/B" (inside the instance, "" for its root), "active"?, "name"?,
///              "tag"?, "layer"?, "transform"?, "rect"?, "fields"?: {"Type": {...}, "Type#1": {...}},
///              "add"?: [components], "remove"?: ["Type"]}
///   scene: {"objects": [objects...]}
/// References in fields are paths from the file's root (a scene's first segment names a root
/// object); every error names the file and the JSON path.
class PrefabReader {
public:
    /// Builds `out` from a parsed document named `file`, with its source map.
    static void ReadPrefab(const Json& document, const std::string& file, PrefabAsset& out);
    static void ReadScene(const Json& document, const std::string& file, SceneAsset& out);
    /// Reads a prefab file (shown as `name` in errors) as the resource loader does: without a
    /// source map, which sources() builds from the file when it is first asked for.
    static void LoadPrefab(const std::filesystem::path& file, const std::string& name, PrefabAsset& out);
    static void LoadScene(const std::filesystem::path& file, const std::string& name, SceneAsset& out);
    /// Parses a file's text as JSON: text nested deeper than kMaxJsonDepth, syntax errors and
    /// numbers out of range become a ContentError with the path or the line and column.
    static Json Parse(const std::string& text, const std::string& file);

private:
    // `sources` null: nothing is recorded.
    static void BuildPrefab(const Json& document, const std::string& file, PrefabAsset& out,
                            SourceMap* sources);
    static void BuildScene(const Json& document, const std::string& file, SceneAsset& out,
                           SourceMap* sources);
    friend class PrefabAsset;
    friend class SceneAsset;
};

}  // namespace lf

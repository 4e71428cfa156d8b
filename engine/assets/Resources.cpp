/*
 * Finds assets by type and content path and keeps the loaded ones in a cache, so repeated requests
 * share one object. A request tries the built-ins, then the cache, then the type's loaders in the
 * order they were registered. The folder functions collect paths and pass them to the same
 * single-asset lookup, so they fill and reuse the same cache. Loaders have to be registered before
 * the first request for their type.
 */
#include "engine/assets/Resources.h"

#include <unistd.h>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"

namespace lf {

namespace {
struct LoaderEntry {
    std::string extension;
    Resources::Loader loader;
};
struct State {
    std::filesystem::path root;
    bool rootSet = false;
    std::map<std::type_index, std::vector<LoaderEntry>> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> builtins;
};
State& state() {
    static State s;
    return s;
}

// readlink does not terminate the string, so one byte is kept free for the zero added below. If
// the link cannot be read, the working directory stands in.
std::filesystem::path ExecutableDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return std::filesystem::current_path();
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path();
}

// Gives "/ui/shop/" and "ui/shop" the same cache key. The leading slash must go, because appending
// an absolute path to the content root would discard the root.
std::string Normalize(std::string_view path) {
    std::string p(path);
    while (!p.empty() && p.back() == '/') p.pop_back();
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
}
}  // namespace

void Resources::SetContentRoot(std::filesystem::path root) {
    State& s = state();
    s.root = std::move(root);
    s.rootSet = true;
    // Keys hold only the path below the root, so old entries would otherwise answer for files of
    // the new root. Loaders and built-ins stay.
    s.cache.clear();
}

const std::filesystem::path& Resources::ContentRoot() {
    State& s = state();
    if (!s.rootSet) {
        s.root = ExecutableDir() / "content";
        s.rootSet = true;
    }
    return s.root;
}

void Resources::RegisterLoader(std::type_index type, std::string extension, Loader loader) {
    state().loaders[type].push_back({std::move(extension), std::move(loader)});
}

// The path is stored as given, while lookups strip outer slashes, so it must come without them.
// The asset must not be null.
void Resources::AddBuiltin(std::type_index type, std::string path, std::shared_ptr<Asset> asset) {
    asset->resourcePath(path);
    state().builtins[{type, std::move(path)}] = std::move(asset);
}

std::string Resources::DisplayName(const std::filesystem::path& file) {
    // Files are found as root / path, so a lexical match keeps folders linked into the content
    // (test fixtures) under their content name.
    auto lexical = file.lexically_relative(ContentRoot());
    // A result starting with ".." lies outside the root. With root /g/content,
    // /g/content/ui/a.json becomes content/ui/a.json.
    if (!lexical.empty() && lexical.native().rfind("..", 0) != 0)
        return (std::filesystem::path("content") / lexical).string();
    std::error_code ec;
    // Unlike the lexical match, this resolves symbolic links, which catches a file reached through
    // another spelling of the root.
    auto rel = std::filesystem::relative(file, ContentRoot(), ec);
    if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0)
        return (std::filesystem::path("content") / rel).string();
    return file.string();
}

// A missing file gives null, but a type without loaders is a programming error and throws. Misses
// are not cached, so a file added later is found. An exception from a loader passes through and
// leaves no cache entry.
std::shared_ptr<Asset> Resources::LoadAny(std::type_index type, std::string_view rawPath) {
    State& s = state();
    std::string path = Normalize(rawPath);
    if (auto b = s.builtins.find({type, path}); b != s.builtins.end()) return b->second;
    if (auto c = s.cache.find({type, path}); c != s.cache.end()) return c->second;
    auto l = s.loaders.find(type);
    if (l == s.loaders.end())
        throw std::logic_error(std::string("no loader registered for asset type ") + type.name());
    for (auto& entry : l->second) {
        std::filesystem::path file = ContentRoot() / (path + entry.extension);
        if (!std::filesystem::is_regular_file(file)) continue;
        std::shared_ptr<Asset> a = entry.loader(file, path);
        // A loader may decline a file by returning null; the next extension then gets its turn.
        if (!a) continue;
        a->resourcePath(path);
        s.cache[{type, path}] = a;
        return a;
    }
    return nullptr;
}

// Looks at the folder itself, not its subfolders. Here a type without loaders gives an empty list
// instead of throwing.
std::vector<std::shared_ptr<Asset>> Resources::LoadAllAny(std::type_index type, std::string_view rawFolder) {
    State& s = state();
    std::string folder = Normalize(rawFolder);
    std::vector<std::shared_ptr<Asset>> out;
    auto l = s.loaders.find(type);
    if (l == s.loaders.end()) return out;
    std::filesystem::path dir = ContentRoot() / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::string fn = e.path().filename().string();
        for (auto& entry : l->second)
            if (fn.size() > entry.extension.size() &&
                fn.compare(fn.size() - entry.extension.size(), entry.extension.size(), entry.extension) ==
                    0) {
                std::string stem = fn.substr(0, fn.size() - entry.extension.size());
                // A stem present under two extensions is listed once, since LoadAny picks one file
                // for it anyway.
                if (std::find(names.begin(), names.end(), stem) == names.end()) names.push_back(stem);
            }
    }
    // Directory iteration has no defined order; sorting keeps the result stable.
    std::sort(names.begin(), names.end());
    for (auto& n : names)
        if (auto a = LoadAny(type, folder.empty() ? n : folder + "/" + n)) out.push_back(std::move(a));
    return out;
}

// Returns the number of files that matched a loader, including those whose error went to onError.
// Without onError the first ContentError ends the walk; other exceptions always do.
int Resources::LoadTree(std::string_view rawFolder, const std::function<void(const ContentError&)>& onError) {
    State& s = state();
    const std::string folder = Normalize(rawFolder);
    const std::filesystem::path dir = ContentRoot() / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return 0;
    // Paths first, sorted, so the first error is the same on every machine.
    std::vector<std::filesystem::path> files;
    // increment(ec) ends the loop on a file system error, where ++ would throw.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        const std::string relative =
            (std::filesystem::path(folder) / file.lexically_relative(dir)).generic_string();
        bool any = false;
        for (auto& [type, entries] : s.loaders)
            for (auto& entry : entries)
                if (name.size() > entry.extension.size() &&
                    name.compare(name.size() - entry.extension.size(), entry.extension.size(),
                                 entry.extension) == 0) {
                    try {
                        // For folder "ui" and extension ".prefab.json", the file
                        // ui/shop/a.prefab.json is requested as "ui/shop/a".
                        LoadAny(type, relative.substr(0, relative.size() - entry.extension.size()));
                    } catch (const ContentError& e) {
                        if (!onError) throw;
                        onError(e);
                    }
                    any = true;
                }
        // Adds at most one per file, even when several asset types share its extension.
        loaded += any;
    }
    return loaded;
}

// The raw pointer does not keep the prefab alive. For a cached prefab, it must not outlive
// ClearCache or SetContentRoot unless the asset is held elsewhere.
GameObject* Resources::LoadPrefab(std::string_view path) {
    auto p = Load<PrefabAsset>(path);
    return p ? p->root() : nullptr;
}

// Compares addresses across the whole cache, so a clone of the template or a built-in prefab gives
// an empty string.
std::string Resources::PrefabPath(const GameObject* root) {
    if (!root) return {};
    for (auto& [key, asset] : state().cache)
        if (auto* p = dynamic_cast<const PrefabAsset*>(asset.get()); p && p->root() == root)
            return key.second;
    return {};
}

// Assets still held elsewhere live on, but the next load creates a separate object.
void Resources::ClearCache() {
    state().cache.clear();
}

}  // namespace lf

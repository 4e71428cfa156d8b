/*
 * Loads the content and gathers what is wrong with it as a list of faults. CheckAll collects the
 * level paths, then checks levels, scenes and run-time assets in that order; each step fills a
 * local list that Add merges into the shared one. The start scene is loaded once and supplies both
 * the skin catalogue the rules need and the list of levels. The same run-time asset search also
 * serves the game's own start, where the first error is thrown instead of listed.
 */
#include "game/tool/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/fw/AudioManager.h"
#include "game/gameplay/LevelBounds.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"
#include "game/tool/ContentCheckEnclosure.h"

namespace {

std::string DisplayName(const std::string& path, const char* extension) {
    return lf::Resources::DisplayName(lf::Resources::ContentRoot() / (path + extension));
}

// Resource paths of the files with `extension` directly in `folder`, by file name.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    // With the error code, a folder that can't be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(lf::Resources::ContentRoot() / folder, ec)) {
        // "Level1.prefab.json" in Levels becomes "Levels/Level1". The name must be longer than the
        // extension, so a file called just ".prefab.json" is passed over.
        std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            out.push_back(folder + "/" + name.substr(0, name.size() - extension.size()));
    }
    // Directory order is unspecified; sorting keeps the order of the checks, and so of the faults,
    // the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Loads an asset; a load failure becomes the fault, with the loader's file and path.
template <class A>
std::shared_ptr<A> Load(const std::string& path, const char* extension, const char* what,
                        std::vector<ContentCheckFault>& faults) {
    // Callers need only test for null, as each way of failing has left a fault by then. A
    // ContentError keeps its own file and JSON path, which may differ from the asset asked for;
    // other exceptions are filed under the asset itself with an empty path.
    try {
        auto asset = lf::Resources::Load<A>(path);
        if (!asset) faults.push_back({DisplayName(path, extension), "", std::string("no such ") + what});
        return asset;
    } catch (const lf::ContentError& e) {
        faults.push_back({e.file(), e.jsonPath(), e.message()});
    } catch (const std::exception& e) {
        faults.push_back({DisplayName(path, extension), "", e.what()});
    }
    return nullptr;
}

template <class T>
T* FindIn(const std::vector<lf::GameObject*>& roots) {
    for (lf::GameObject* r : roots)
        if (T* t = r->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

}  // namespace

ContentCheck::ContentCheck(std::string startScene) : startScene_(std::move(startScene)) {}

// Two faults are the same when file, path and message all match. The list grows inside the loop,
// so repeats within one batch are dropped too, and the first one found keeps its place.
void ContentCheck::Add(std::vector<ContentCheckFault> found) {
    for (auto& f : found) {
        bool seen = std::any_of(faults_.begin(), faults_.end(), [&](const ContentCheckFault& g) {
            return g.file == f.file && g.path == f.path && g.message == f.message;
        });
        if (!seen) faults_.push_back(std::move(f));
    }
}

const lf::SceneAsset* ContentCheck::StartScene() {
    if (startLoaded_) return start_.get();
    // Set before the load, so a start scene that fails is not tried again on the next call; later
    // calls just return null.
    startLoaded_ = true;
    std::vector<ContentCheckFault> found;
    start_ = Load<lf::SceneAsset>("Scenes/" + startScene_, ".scene.json", "start scene", found);
    if (start_) {
        const std::string file = DisplayName("Scenes/" + startScene_, ".scene.json");
        // Without a GameManager the catalogue stays empty, and this fault tells the reader that
        // skin tables were not checked.
        if (auto* gm = FindIn<GameManager>(start_->roots()))
            for (const SkinDb& s : gm->skinList) catalogue_.push_back({s.id, s.name});
        else
            found.push_back(
                {file, "", "no GameManager: the skin catalogue is unknown, skin tables go unchecked"});
    }
    Add(std::move(found));
    return start_.get();
}

void ContentCheck::CheckLevel(const std::string& path) {
    if (std::find(checkedLevels_.begin(), checkedLevels_.end(), path) != checkedLevels_.end()) return;
    checkedLevels_.push_back(path);
    // Must come before the rules are built: it fills the catalogue they are given, also when a
    // single level is checked without CheckAll.
    StartScene();
    ++levels_;
    std::vector<ContentCheckFault> found;
    auto level = Load<lf::PrefabAsset>(path, ".prefab.json", "level template", found);
    if (level && level->root()) {
        const lf::GameObject& root = *level->root();
        ContentCheckRules rules(level->sources(), DisplayName(path, ".prefab.json"), catalogue_, found);
        rules.CheckLevel(root);
        // The enclosure check runs only for a template whose root object itself carries a
        // LevelBounds.
        if (auto* bounds = root.GetComponent<LevelBounds>()) {
            // An exception here becomes a fault on the level's root, so the levels after it are
            // still checked.
            try {
                ContentCheckEnclosure::Check(root, rules.Where(bounds), found);
            } catch (const std::exception& e) {
                rules.Fault(rules.Where(&root), std::string("the level fails to instantiate: ") + e.what());
            }
        }
    }
    Add(std::move(found));
}

void ContentCheck::CheckScene(const std::string& path) {
    ++scenes_;
    std::vector<ContentCheckFault> found;
    const bool isStart = path == "Scenes/" + startScene_;
    std::shared_ptr<lf::SceneAsset> scene;
    // The start scene is reused, not loaded a second time. If it failed, StartScene has already
    // listed the fault and nothing is added here.
    if (isStart) {
        StartScene();
        scene = start_;
    } else {
        scene = Load<lf::SceneAsset>(path, ".scene.json", "scene", found);
    }
    if (scene) {
        ContentCheckRules rules(scene->sources(), DisplayName(path, ".scene.json"), catalogue_, found);
        for (lf::GameObject* root : scene->roots()) rules.CheckObjects(*root);
    }
    Add(std::move(found));
}

void ContentCheck::CheckAll() {
    std::vector<std::string> levels = FilesIn("Levels", ".prefab.json");
    if (const lf::SceneAsset* start = StartScene()) {
        if (auto* container = FindIn<LevelRoot>(start->roots())) {
            ContentCheckRules rules(start->sources(), DisplayName("Scenes/" + startScene_, ".scene.json"),
                                    catalogue_, faults_);
            for (size_t i = 0; i < container->levelPrefabList.size(); ++i) {
                // An entry without a path is reported by its index, "/2" for the third. A path
                // already collected from the folder or from an earlier entry isn't added twice.
                std::string path = lf::Resources::PrefabPath(container->levelPrefabList[i].get());
                if (path.empty())
                    rules.Fault(rules.WhereField(container, "levelPrefabList", fmt::format("/{}", i)),
                                "the level list names no level template");
                else if (std::find(levels.begin(), levels.end(), path) == levels.end())
                    levels.push_back(path);
            }
        }
    }
    for (const std::string& level : levels) CheckLevel(level);
    for (const std::string& scene : FilesIn("Scenes", ".scene.json")) CheckScene(scene);
    CheckRunTimeContent();
}

// The console log is back on before the report is written. The totals count the templates and
// scenes tried, including those that failed to load.
int ContentCheck::Main(const lf::AppOptions& options, std::ostream& out) {
    lf::Log::SetConsole(false);  // components log while levels are instantiated for the ray casts
    ContentCheck check(options.scene);
    check.CheckAll();
    lf::Log::SetConsole(true);
    for (const ContentCheckFault& f : check.faults()) out << f.Line() << "\n";
    out << fmt::format("{} fault{} in {} level templates and {} scenes\n", check.faults().size(),
                       check.faults().size() == 1 ? "" : "s", check.levels_, check.scenes_);
    return check.faults().empty() ? 0 : 2;
}

// Both the start of the game and the content check walk this list, so a folder added here is
// covered by both.
const std::vector<std::string>& ContentCheck::RunTimeFolders() {
    static const std::vector<std::string> folders = {
        "Ad",     "Animations", "Characters", "Feedback", "Fonts", "Levels", "Materials",
        "Meshes", "Prefabs",    "Replay",     "SkinIcon", "UI",    "audio"};
    return folders;
}

const std::vector<std::string>& ContentCheck::PlayedClips() {
    // BGM: GameView, SetDialog, GameManager; Click: BtnClickAudio; Crash-Effect: Human.
    static const std::vector<std::string> clips = {"BGM", "Click", "Crash-Effect"};
    return clips;
}

namespace {
// Every asset the game loads by a name it makes up at run time, and that is not there, as a
// ContentError each: the clips it plays from the AudioManager's folder, and the pixel set's icon
// and body material of each skin of the catalogue.
void FindNamedAssets(const std::vector<lf::GameObject*>& roots,
                     const std::function<void(const lf::ContentError&)>& onError) {
    if (const AudioManager* audio = FindIn<AudioManager>(roots))
        for (const std::string& clip : ContentCheck::PlayedClips()) {
            // The folder comes from the AudioManager's label, so changing the label in the scene
            // moves where these clips are expected.
            const std::string path = audio->label + "/" + clip;
            if (!lf::Resources::Load<lf::AudioClip>(path))
                onError(lf::ContentError(DisplayName(path, ".wav"), "",
                                         "no such clip: the game plays '" + clip +
                                             "' from the AudioManager's folder '" + audio->label + "'"));
        }
    if (const GameManager* gm = FindIn<GameManager>(roots))
        for (size_t i = 0; i < gm->skinList.size(); ++i) {
            // The number is the skin's position in the list, not its id: the third skin needs
            // "SkinIcon/skin_2" and "SkinIcon/Materials/ios_Body_2". Reordering the list therefore
            // pairs skins with other icons and materials.
            const std::string icon = "SkinIcon/skin_" + std::to_string(i);
            const std::string body = "SkinIcon/Materials/ios_Body_" + std::to_string(i);
            if (!lf::Resources::Load<lf::Sprite>(icon))
                onError(
                    lf::ContentError(DisplayName(icon, ".sprite.json"), "",
                                     fmt::format("no such sprite: the pixel set shows it for skin {}", i)));
            if (!lf::Resources::Load<lf::Material>(body))
                onError(lf::ContentError(
                    DisplayName(body, ".mat.json"), "",
                    fmt::format("no such material: the pixel set dresses skin {} in it", i)));
        }
}
}  // namespace

void ContentCheck::LoadRunTimeContent(const std::vector<lf::GameObject*>& roots) {
    for (const std::string& folder : RunTimeFolders()) lf::Resources::LoadTree(folder);
    // Throwing from the handler ends the search at the first missing asset.
    FindNamedAssets(roots, [](const lf::ContentError& e) { throw e; });
}

void ContentCheck::CheckRunTimeContent() {
    std::vector<ContentCheckFault> found;
    // This handler returns normally, so the search goes on and lists each missing asset, where
    // LoadRunTimeContent stops at the first.
    auto fault = [&](const lf::ContentError& e) { found.push_back({e.file(), e.jsonPath(), e.message()}); };
    for (const std::string& folder : RunTimeFolders()) lf::Resources::LoadTree(folder, fault);
    // When the start scene doesn't load, its fault is already listed, and the assets named through
    // it are skipped.
    if (const lf::SceneAsset* start = StartScene()) FindNamedAssets(start->roots(), fault);
    Add(std::move(found));
}

namespace {
// The constant exists for its initializer, which registers both callbacks during static
// initialization, with no call needed from elsewhere.
const bool kChecker = [] {
    lf::Application::SetContentChecker(
        [](const lf::AppOptions& options) { return ContentCheck::Main(options, std::cout); });
    // Runs once the start scene is read and before any of its objects wakes: bad content fails
    // the start (status 2 with the file and path) instead of a handler logging it mid-game.
    lf::Application::AddSceneHook([](const std::vector<lf::GameObject*>& roots, const lf::AppOptions&) {
        ContentCheck::LoadRunTimeContent(roots);
    });
    return true;
}();
}  // namespace

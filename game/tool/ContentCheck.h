#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "game/tool/ContentCheckFault.h"
#include "game/tool/ContentCheckRules.h"

namespace lf {
struct AppOptions;
class ContentError;
class GameObject;
class SceneAsset;
}  // namespace lf

/// The content check behind `limbfall --check-content`: loads every level template (those in
/// Levels/ and those the start scene's level container names) and every scene in Scenes/ of the
/// content folder, and lists every fault against the rules the game puts on content, each with
/// its file and JSON path. A template that does not load is one fault: the loader's own error.
class ContentCheck {
public:
    /// `startScene` (under Scenes/) gives the skin catalogue and the level list.
    explicit ContentCheck(std::string startScene = "Main");

    /// Checks the whole content folder.
    void CheckAll();
    /// Checks one level template by resource path ("Levels/Level1").
    void CheckLevel(const std::string& path);
    /// Checks one scene by resource path ("Scenes/Sandbox").
    void CheckScene(const std::string& path);

    /// Every fault found so far, in the order found, each once.
    const std::vector<ContentCheckFault>& faults() const { return faults_; }

    /// The content folders the game reads while it runs, beside what the start scene names:
    /// views and dialogs, the ad controller template, clips, fonts, skin icons, levels. Every
    /// top-level folder but Scenes/ (scenes are started by name; `--check-content` reads them).
    static const std::vector<std::string>& RunTimeFolders();
    /// The clips the game plays by name from its AudioManager's folder.
    static const std::vector<std::string>& PlayedClips();
    /// Loads every asset of RunTimeFolders() and finds those the game loads by a name it makes
    /// up: each of PlayedClips() in the folder of the AudioManager of `roots` (the start scene),
    /// and the pixel set's icon and body material of each skin of its GameManager's catalogue. The game does
    /// this at start-up, before the first frame, so damaged or missing content stops it then with the file
    /// and JSON path, never later and never in silence. Throws the first ContentError.
    static void LoadRunTimeContent(const std::vector<lf::GameObject*>& roots);

    /// `--check-content`: checks the content folder, writes one line per fault and a summary to
    /// `out`; returns 2 when there is a fault, else 0.
    static int Main(const lf::AppOptions& options, std::ostream& out);

private:
    /// The start scene, loaded once (nullptr when it does not load; the fault is listed).
    const lf::SceneAsset* StartScene();
    void Add(std::vector<ContentCheckFault> found);
    /// Faults of the run-time folders and of the assets loaded by name.
    void CheckRunTimeContent();

    std::string startScene_;
    bool startLoaded_ = false;
    std::shared_ptr<lf::SceneAsset> start_;
    std::vector<ContentCheckSkin> catalogue_;
    std::vector<std::string> checkedLevels_;
    std::vector<ContentCheckFault> faults_;
    int levels_ = 0, scenes_ = 0;
};

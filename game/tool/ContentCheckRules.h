#pragma once

#include <string>
#include <vector>

#include "engine/assets/SourceMap.h"
#include "game/tool/ContentCheckFault.h"

namespace lf {
class GameObject;
class Object;
}  // namespace lf
class HumanSelect;

/// One entry of the game manager's skin catalogue.
struct ContentCheckSkin {
    int id = 0;
    std::string name;
};

/// The rules the game puts on the objects of one loaded template (a level or a scene), checked on
/// the dormant template tree. Each fault names where its object or field is written, through the
/// template's source map.
class ContentCheckRules {
public:
    /// `file` names faults of objects the source map does not know; `catalogue` is the game
    /// manager's skin list (empty: the skin rule is skipped).
    ContentCheckRules(const lf::SourceMap& sources, std::string file,
                      const std::vector<ContentCheckSkin>& catalogue, std::vector<ContentCheckFault>& out);

    /// The rules of every template: characters and their models, bone names, skin tables and
    /// the layer of props bound to a character.
    void CheckObjects(const lf::GameObject& root);
    /// The rules of a level template on top of those: its virtual camera, walls, floor, the
    /// bone the camera follows by default, its LevelBounds and characters starting inside it.
    void CheckLevel(const lf::GameObject& root);

    /// Where an object or component is written (the template's file when unknown).
    lf::SourceLocation Where(const lf::Object* object) const;
    /// Where a field (or an object key such as "layer") is written, else where its owner is;
    /// `sub` is appended to a field's own path ("/2/boneName" inside a list).
    lf::SourceLocation WhereField(const lf::Object* object, const std::string& key,
                                  const std::string& sub = {}) const;
    void Fault(const lf::SourceLocation& where, std::string message);

private:
    void CheckHumanSelect(const HumanSelect& select);
    void CheckSkins(const lf::GameObject& root);
    void CheckKnives(const lf::GameObject& root);
    void CheckLevelEvents(const lf::GameObject& root);
    void CheckDefaultCameraBone(const lf::GameObject& root);
    void CheckBounds(const lf::GameObject& root);
    /// Faults when `bone` is missing on a model of `select`; searched from the model's ragdoll
    /// puppet (as binds and welds do) or from the model's root (as the camera does).
    void CheckBone(const HumanSelect* select, const std::string& bone, bool fromPuppet,
                   const lf::SourceLocation& where, const std::string& use);

    const lf::SourceMap& sources_;
    std::string file_;
    const std::vector<ContentCheckSkin>& catalogue_;
    std::vector<ContentCheckFault>& out_;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class Material;
class Mesh;
class Renderer;
class Transform;
}  // namespace lf
class HumanSelect;

/// The state a character starts in, and whether its posing forces start switched off.
struct HumanAnim {
    lf::Ref<HumanSelect> human;
    std::string clipName;
    bool notConstantForce = false;
};

/// Two bones (of one or two characters) welded together.
struct HumanBoneCombine {
    lf::Ref<HumanSelect> human;
    std::string boneName;
    lf::Ref<HumanSelect> human2;
    std::string boneName2;
};

/// Which bone the level camera follows (the first character's pelvis by default).
struct CameraFollow {
    lf::Ref<HumanSelect> human;
    std::string boneName = "Bip001 Pelvis";
};

/// A replacement mesh and materials for a renderer, per art set.
struct MeshReplace {
    lf::Ref<lf::Renderer> renderer;
    std::shared_ptr<lf::Mesh> android;
    std::shared_ptr<lf::Mesh> ios;
    std::vector<std::shared_ptr<lf::Material>> androidMaterials;
    std::vector<std::shared_ptr<lf::Material>> iosMaterials;
};

/// A level template's declarative set-up, run once when the level starts: initial animation
/// states, bone welds, mesh replacements and the camera target.
class LevelEvent : public lf::Component {
public:
    std::vector<HumanAnim> humanAnims;
    std::vector<HumanBoneCombine> humanBoneCombines;
    CameraFollow cameraFollow;
    std::vector<MeshReplace> meshReplaces;

    /// The first descendant of `root` named exactly `boneName` (depth first; root excluded).
    static lf::Transform* FindBone(lf::Transform& root, const std::string& boneName);
    /// Points the level's camera at a character bone: fills the first empty slot of the level's
    /// target group, else the virtual camera's follow target when it is empty. `cf` may be null.
    static void FixCamera(lf::Transform& transform, CameraFollow* cf);

    void Start() override;
};

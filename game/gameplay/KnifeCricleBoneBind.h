#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class ConfigurableJoint;
class Transform;
}  // namespace lf
class HumanSelect;

/// Binds a prop (a blade) to a named bone of a character with a configurable joint that breaks
/// under a set force, then removes itself; the prop moves with the ragdoll until torn off. A
/// bound prop goes on the layer "Ignore Raycast" (with its children): it is neither ground for
/// the character's landing ray nor a target for a press.
class KnifeCricleBoneBind : public lf::Component {
public:
    /// Exact name of the bone to bind to.
    std::string bindBoneName;
    /// Break force of the joint, newtons.
    int breakForce = 7000;
    /// The character, through its kept model variant.
    lf::Ref<HumanSelect> human;
    /// The joint to connect; chosen by Bind when unset.
    lf::Ref<lf::ConfigurableJoint> configurableJoint;

    void Bind();
    /// The first descendant of `root` named `bindBoneName` (depth first; root itself excluded).
    lf::Transform* FindBone(lf::Transform& root) const;

    void Start() override;
};

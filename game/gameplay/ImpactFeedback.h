#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/HitSurface.h"

namespace lf {
class GameObject;
struct Collision;
}  // namespace lf
class Body;

/// Turns a body part's contact into its feedback: tells what kind of surface was hit, then
/// hands the hit to the freeze, the impact sound and the hit effects found on the same object.
class ImpactFeedback : public lf::Component {
public:
    /// The registered feedback (the last one created wins).
    static lf::Ref<ImpactFeedback> I;

    /// An object, or one of its three nearest parents, whose name contains one of these is a
    /// blade (default "Blade", "Knife", "Edge", "Spike", "Cleaver", "Saw").
    std::vector<std::string> bladeNames = {"Blade", "Knife", "Edge", "Spike", "Cleaver", "Saw"};
    /// Objects with exactly one of these names are the floor (default "Stage_Ground", "Ground").
    std::vector<std::string> floorNames = {"Stage_Ground", "Ground"};

    /// The kind of `other`: a HitSurface on it or a parent, else the tag "Socket", a floor name,
    /// a blade name, else a prop.
    SurfaceKind Classify(const lf::GameObject& other) const;
    /// The impact sound set of `other`: the HitSurface's own when it names one, else the kind's.
    std::string SoundSet(const lf::GameObject& other) const;
    /// A contact of `part` of `impulse`; `lethal` when it kills (and tore the joint).
    void Hit(Body& part, const lf::Collision& collision, float impulse, bool lethal);

    void Awake() override;
};

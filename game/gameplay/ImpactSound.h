#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Human;

/// One layer of an impact sound and how loud it plays: `quiet` for the softest hit that sounds,
/// `loud` for a hit at full hardness, linearly between.
struct ImpactLayer {
    /// The clip's last name part: "Impact-<set>-<layer>".
    std::string layer;
    float quiet = 0.0f;
    float loud = 1.0f;
};

/// The sound of a body part hitting something: a short crack, a body thump and a tail, each a
/// clip of the surface's set, mixed by how hard the hit was. The clips play as effects of the
/// audio manager, so the effect switch silences them. Soft hits of one character sound at most
/// once per `cooldown`; lethal hits always sound.
class ImpactSound : public lf::Component {
public:
    /// The registered player (the last one created wins).
    static lf::Ref<ImpactSound> I;

    /// Softest impulse that sounds, newton seconds (default 12).
    float minImpulse = 12.0f;
    /// Impulse of full hardness, newton seconds (default 160).
    float fullImpulse = 160.0f;
    /// Hardness a lethal hit sounds with at least, 0..1 (default 0.6).
    float lethalHardness = 0.6f;
    /// Volume of the whole sound, 0..1 (default 1).
    float volume = 1.0f;
    /// Game seconds between two soft hits of one character that sound (default 0.12).
    float cooldown = 0.12f;
    /// The layers, in play order (default crack, thump and tail).
    std::vector<ImpactLayer> layers = {{"Crack", 0.0f, 1.0f}, {"Thump", 0.4f, 0.9f}, {"Tail", 0.0f, 0.8f}};

    /// Hardness of a hit, 0..1: 0 at `minImpulse`, 1 at `fullImpulse`.
    float Hardness(float impulse) const;
    /// Name of the clip of `layer` in the sound set `set` ("Blade", a hazard's own ...).
    static std::string ClipName(const std::string& set, const std::string& layer);
    /// Plays the layers of `set` for a hit of `impulse` by a part of `human`; returns the
    /// number of layers started (0 when too soft, cooled down, muted or the clips are missing).
    int Play(const std::string& set, float impulse, bool lethal, const Human* human);

    void Awake() override;

private:
    /// The character of the latest soft hit that sounded, and its game time.
    const Human* lastHuman_ = nullptr;
    double lastAt_ = -1e9;
};

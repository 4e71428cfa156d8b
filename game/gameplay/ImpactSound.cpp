/*
 * Turns one impact into several layered clips. Play drops soft or too frequent hits, Hardness maps
 * the impulse to 0..1, and that value sets the gain with which each layer goes to the audio
 * manager.
 */
#include "game/gameplay/ImpactSound.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/StaticResets.h"
#include "engine/time/Time.h"
#include "game/fw/AudioManager.h"

lf::Ref<ImpactSound> ImpactSound::I;

void ImpactSound::Awake() {
    I = lf::Ref<ImpactSound>(this);
}

float ImpactSound::Hardness(float impulse) const {
    const float span = fullImpulse - minImpulse;
    // An empty or negative span cannot be divided by, so the scale becomes a step at minImpulse.
    // With the defaults an impulse of 86 gives (86 - 12) / 148 = 0.5.
    if (span <= 0.0f) return impulse >= minImpulse ? 1.0f : 0.0f;
    return std::clamp((impulse - minImpulse) / span, 0.0f, 1.0f);
}

std::string ImpactSound::ClipName(const std::string& set, const std::string& layer) {
    return "Impact-" + set + "-" + layer;
}

int ImpactSound::Play(const std::string& set, float impulse, bool lethal, const Human* human) {
    if (!isActiveAndEnabled() || !AudioManager::I) return 0;
    if (!lethal) {
        if (impulse < minImpulse) return 0;
        const double now = lf::Time::timeAsDouble();
        // lastAt_ starts far in the past, so a first hit passes even if its human is null like the
        // initial lastHuman_. Lethal hits neither check nor renew this stamp.
        if (human == lastHuman_ && now - lastAt_ < cooldown) return 0;
        lastHuman_ = human;
        lastAt_ = now;
    }
    const float hard = lethal ? std::max(Hardness(impulse), lethalHardness) : Hardness(impulse);
    int started = 0;
    for (const ImpactLayer& l : layers) {
        // At hardness 0.5 the default thump gets 0.4 + 0.5 * 0.5 = 0.65; at hardness 0 the crack
        // gets 0 and is skipped.
        const float gain = volume * (l.quiet + (l.loud - l.quiet) * hard);
        if (gain <= 0.001f) continue;
        if (AudioManager::I->PlayEffectScaled(ClipName(set, l.layer), gain)) ++started;
    }
    return started;
}

namespace {
const auto kLayerReg = lf::RegisterStruct<ImpactLayer>("ImpactLayer")
                           .Field("layer", &ImpactLayer::layer)
                           .Field("quiet", &ImpactLayer::quiet)
                           .Field("loud", &ImpactLayer::loud);
const auto kReg = lf::Register<ImpactSound>("ImpactSound")
                      .Field("minImpulse", &ImpactSound::minImpulse)
                      .Field("fullImpulse", &ImpactSound::fullImpulse)
                      .Field("lethalHardness", &ImpactSound::lethalHardness)
                      .Field("volume", &ImpactSound::volume)
                      .Field("cooldown", &ImpactSound::cooldown)
                      .Field("layers", &ImpactSound::layers);
const bool kReset = [] {
    lf::StaticResets::Add([] { ImpactSound::I.reset(); });
    return true;
}();
}  // namespace

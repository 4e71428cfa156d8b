#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class AudioClip;
class AudioSource;
}  // namespace lf

/// Plays the game's sounds by clip name: one looping music track and any number of effects on
/// a pool of sources that grows when all are busy. Every clip of the folder `label` is loaded
/// once at creation. The mute switches start from the stored settings and refuse new sounds.
class AudioManager : public lf::Component {
public:
    /// The registered manager (the last one created wins).
    static lf::Ref<AudioManager> I;

    /// Resource folder every clip is loaded from, default "audio".
    std::string label = "audio";
    /// Every loaded clip under its name.
    std::map<std::string, std::shared_ptr<lf::AudioClip>> _DicAudio;
    /// The effect sources, in creation order; the pool only grows.
    std::vector<lf::Ref<lf::AudioSource>> effectAudioSources;
    /// The one music source.
    lf::Ref<lf::AudioSource> musicAudioSource;

    /// Plays the clip `acName` as an effect and returns its source; empty when effects are
    /// muted or there is no such clip.
    lf::Ref<lf::AudioSource> PlayEffect(const std::string& acName, bool loop = false);
    /// Plays the clip `acName` as the looping music, from its start (nothing while muted).
    void PlayMusic(const std::string& acName);
    /// Stops every effect source playing the clip `acName`.
    void StopEffect(const std::string& acName);
    /// Stops every effect source.
    void StopAllEffect();
    /// Stops the music and forgets its clip; nothing (the clip stays) when no music plays.
    void StopMusic();

    /// While true no new effect starts. Switching effects on stops every effect; switching
    /// them off leaves playing ones running.
    bool effectMuted() const { return _effectMuted; }
    void effectMuted(bool value);
    /// While true no music starts. Muting stops the music; unmuting replays its clip, if kept.
    bool musicMuted() const { return _musicMuted; }
    void musicMuted(bool value);
    /// Volume of every source, 0..1, default 1.
    float volume() const { return _Volume; }
    void volume(float value);

    // --- Impact sounds -------------------------------------------------------------------
    // The layered impact clips ("Impact-<set>-Crack", "-Thump", "-Tail", one set per surface
    // kind: Blade, Floor, Socket, Prop) are synthesised into the clip folder with the others and
    // loaded with them; they play through this, each layer at its own share of the volume.
    /// Plays the clip `acName` once as an effect at `gain` times the volume (0..1); empty when
    /// effects are muted or there is no such clip.
    lf::Ref<lf::AudioSource> PlayEffectScaled(const std::string& acName, float gain);
    // -------------------------------------------------------------------------------------

    /// Adds clips to the dictionary in order, logging each; of two clips with one name the
    /// first is kept and the second is reported.
    void AddClips(const std::vector<std::shared_ptr<lf::AudioClip>>& clips);

    void Awake() override;

private:
    lf::Ref<lf::AudioSource> PlayEffect(const std::shared_ptr<lf::AudioClip>& ac, bool loop);
    void PlayMusic(const std::shared_ptr<lf::AudioClip>& ac);
    lf::AudioSource& AddSource();
    const std::shared_ptr<lf::AudioClip>* FindClip(const std::string& acName);

    std::set<std::string> _missingReported;  // clip names already logged as missing
    bool _effectMuted = false;
    bool _musicMuted = false;
    float _Volume = 1.0f;
};

/*
 * Loads the clips under `label` into a table keyed by name and plays them through audio sources
 * added to its own object: one for music and a growing pool for effects. Calls that take a name
 * look the clip up with FindClip and pass it to the overload that takes a clip, which sets up a
 * source and starts it. The volume and the two mute flags are shared by these paths. Awake must
 * run first, because it fills the table and creates the sources.
 */
#include "game/fw/AudioManager.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "game/fw/LoadUtil.h"
#include "game/manager/StorageManager.h"

lf::Ref<AudioManager> AudioManager::I;

namespace {
constexpr int kInitialEffectSources = 5;
}

void AudioManager::Awake() {
    I = lf::Ref<AudioManager>(this);
    _DicAudio.clear();
    _missingReported.clear();
    AddClips(LoadUtil::LoadAll<lf::AudioClip>(label));
    musicAudioSource = lf::Ref<lf::AudioSource>(AddSource());
    for (int i = 0; i < kInitialEffectSources; ++i) effectAudioSources.emplace_back(AddSource());
    StorageManager& storage = StorageManager::Instance();
    // The stored switches mean "on" and the flags mean "muted", hence the negation. The sources
    // are created before this point because both setters act on them.
    effectMuted(!storage.EffectSwitch());
    musicMuted(!storage.MusicSwitch());
    lf::Log::Info("Effect-{0},Music-{1}", lf::BoolText(effectMuted()), lf::BoolText(musicMuted()));
}

void AudioManager::AddClips(const std::vector<std::shared_ptr<lf::AudioClip>>& clips) {
    for (const auto& clip : clips) {
        if (!clip) continue;
        const std::string name = clip->name();
        lf::Log::Info("加载声音片段" + name);
        // emplace leaves an existing entry untouched, so the order of `clips` decides which of two
        // clips with the same name is used.
        if (!_DicAudio.emplace(name, clip).second)
            lf::Log::Warning("AudioManager: a second clip named \"" + name + "\" in \"" + label +
                             "\" is ignored; the first one stays");
    }
}

lf::AudioSource& AudioManager::AddSource() {
    lf::AudioSource& s = gameObject().AddComponent<lf::AudioSource>();
    s.playOnAwake(false);  // the manager starts every sound itself
    return s;
}

// The result points into _DicAudio and must not be kept across a clear of that table. Null means
// an empty or unknown name; an empty one is not logged, so it can stand for "no sound".
const std::shared_ptr<lf::AudioClip>* AudioManager::FindClip(const std::string& acName) {
    if (acName.empty()) return nullptr;
    auto it = _DicAudio.find(acName);
    if (it == _DicAudio.end()) {
        // A sound that never plays is a content fault: say so once, not on every click.
        if (_missingReported.insert(acName).second)
            lf::Log::Error("AudioManager: no clip named \"" + acName + "\" in \"" + label +
                           "\"; it plays nothing");
        return nullptr;
    }
    return &it->second;
}

void AudioManager::effectMuted(bool value) {
    _effectMuted = value;
    if (!value) StopAllEffect();
}

void AudioManager::musicMuted(bool value) {
    _musicMuted = value;
    if (value) {
        StopMusic();
    } else if (lf::AudioSource* m = musicAudioSource.get(); m && m->clip()) {
        m->Play();
    }
}

void AudioManager::volume(float value) {
    _Volume = value;
    // Sources already playing change at once; those started later take _Volume when they are set
    // up.
    if (lf::AudioSource* m = musicAudioSource.get()) m->volume(value);
    for (auto& s : effectAudioSources)
        if (lf::AudioSource* e = s.get()) e->volume(value);
}

lf::Ref<lf::AudioSource> AudioManager::PlayEffect(const std::string& acName, bool loop) {
    if (_effectMuted) return {};
    const std::shared_ptr<lf::AudioClip>* clip = FindClip(acName);
    if (!clip) return {};
    return PlayEffect(*clip, loop);
}

lf::Ref<lf::AudioSource> AudioManager::PlayEffect(const std::shared_ptr<lf::AudioClip>& ac, bool loop) {
    if (_effectMuted || !ac) return {};
    lf::AudioSource* source = nullptr;
    // The first idle source is reused. A looping effect holds its source until it is stopped, so
    // each running loop leaves one fewer for other sounds.
    for (auto& s : effectAudioSources)
        if (lf::AudioSource* e = s.get(); e && !e->isPlaying()) {
            source = e;
            break;
        }
    if (!source) {
        // Every source is busy: the pool grows by one and never shrinks.
        source = &AddSource();
        effectAudioSources.emplace_back(*source);
    }
    source->loop(loop);
    source->clip(ac);
    // Set on each play because a reused source may still carry the reduced volume left by
    // PlayEffectScaled.
    source->volume(_Volume);
    source->Play();
    return lf::Ref<lf::AudioSource>(source);
}

// --- Impact sounds ---------------------------------------------------------------------------
lf::Ref<lf::AudioSource> AudioManager::PlayEffectScaled(const std::string& acName, float gain) {
    lf::Ref<lf::AudioSource> source = PlayEffect(acName, false);
    // The gain has to follow PlayEffect, which sets the full volume. With _Volume 0.8, a gain of
    // 0.5 gives 0.4, and a gain of 1.7 is clamped to 1 and gives 0.8. When nothing was played the
    // reference is null and this is skipped.
    if (lf::AudioSource* s = source.get()) s->volume(_Volume * std::clamp(gain, 0.0f, 1.0f));
    return source;
}
// ---------------------------------------------------------------------------------------------

void AudioManager::PlayMusic(const std::string& acName) {
    if (_musicMuted) return;
    lf::Log::Info("播放音乐");
    if (const std::shared_ptr<lf::AudioClip>* clip = FindClip(acName)) PlayMusic(*clip);
}

void AudioManager::PlayMusic(const std::shared_ptr<lf::AudioClip>& ac) {
    lf::AudioSource* m = musicAudioSource.get();
    if (!ac || !m) return;
    m->clip(ac);
    m->loop(true);
    m->volume(_Volume);
    m->Play();
}

void AudioManager::StopMusic() {
    lf::AudioSource* m = musicAudioSource.get();
    if (!m || !m->isPlaying()) return;
    lf::Log::Info("停止音乐");
    m->Stop();
    m->clip(nullptr);
}

void AudioManager::StopEffect(const std::string& acName) {
    const std::shared_ptr<lf::AudioClip>* clip = FindClip(acName);
    if (!clip) return;
    // Clips are compared by pointer, so this stops every pooled source playing this clip,
    // including those started through the overload that takes a clip.
    for (auto& s : effectAudioSources)
        if (lf::AudioSource* e = s.get(); e && e->isPlaying() && e->clip() == *clip) e->Stop();
}

void AudioManager::StopAllEffect() {
    for (auto& s : effectAudioSources)
        if (lf::AudioSource* e = s.get()) e->Stop();
}

namespace {
const auto kReg = lf::Register<AudioManager>("AudioManager").Field("label", &AudioManager::label);
const bool kReset = [] {
    // The static reference is not tied to one manager's lifetime, so it is cleared here until the
    // next Awake sets it.
    lf::StaticResets::Add([] { AudioManager::I.reset(); });
    return true;
}();
}  // namespace

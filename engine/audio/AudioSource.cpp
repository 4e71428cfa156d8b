/*
 * Turns a component's settings into voices of the shared mixer, keeping only their ids. One id
 * belongs to the main clip and a list holds the one-shots; the mixer owns the playback state.
 * Without a running engine there is no mixer, so setters just store their value and playing does
 * nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"

namespace lf {

namespace {
const auto reg = Register<AudioSource>("AudioSource")
                     .Property<std::shared_ptr<AudioClip>>("clip", &AudioSource::clip, &AudioSource::clip)
                     .Property<bool>("loop", &AudioSource::loop, &AudioSource::loop)
                     .Property<float>("volume", &AudioSource::volume, &AudioSource::volume)
                     .Property<bool>("playOnAwake", &AudioSource::playOnAwake, &AudioSource::playOnAwake)
                     .Property<bool>("mute", &AudioSource::mute, &AudioSource::mute)
                     .Method("Play", &AudioSource::Play)
                     .Method("Stop", &AudioSource::Stop);

AudioMixer* Mixer() {
    AudioModule* a = AudioModule::Current();
    return a ? &a->mixer() : nullptr;
}
}  // namespace

// A voice already playing keeps its old clip; the new one is heard from the next Play.
void AudioSource::clip(std::shared_ptr<AudioClip> value) {
    clip_ = std::move(value);
}

void AudioSource::loop(bool value) {
    loop_ = value;
    if (AudioMixer* m = Mixer(); m && voice_) m->SetLoop(voice_, value);
}

void AudioSource::volume(float value) {
    // Stored apart from mute: a source at 0.8 sends 0 while muted and 0.8 again once unmuted.
    volume_ = std::clamp(value, 0.0f, 1.0f);
    if (AudioMixer* m = Mixer(); m && voice_) m->SetVolume(voice_, Gain());
}

void AudioSource::mute(bool value) {
    mute_ = value;
    if (AudioMixer* m = Mixer(); m && voice_) m->SetVolume(voice_, Gain());
}

void AudioSource::Play() {
    AudioMixer* m = Mixer();
    if (!m) return;
    // The old voice must go first, as its id is overwritten and could no longer be stopped.
    if (voice_) m->Stop(voice_);
    voice_ = clip_ ? m->Play(clip_, Gain(), loop_) : 0;
}

void AudioSource::Stop() {
    if (AudioMixer* m = Mixer(); m && voice_) m->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = voice_ ? Mixer() : nullptr;
    return m && m->IsPlaying(voice_);
}

// voice_ keeps its id after the clip ends; the mixer then answers 0 for it.
float AudioSource::time() const {
    AudioMixer* m = voice_ ? Mixer() : nullptr;
    return m ? float(m->Time(voice_)) : 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    AudioMixer* m = Mixer();
    if (!m || !c) return;
    // Forgets finished ids here so the list does not grow with every shot.
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [&](int id) { return !m->IsPlaying(id); }),
        oneShots_.end());
    // The gain is fixed at the start: volume 0.5 with scale 0.5 plays at 0.25, and later volume or
    // mute changes do not reach it.
    oneShots_.push_back(m->Play(std::move(c), Gain() * volumeScale, false));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Stop covers only the main voice, so the one-shots are stopped one by one.
    Stop();
    if (AudioMixer* m = Mixer())
        for (int id : oneShots_) m->Stop(id);
    oneShots_.clear();
}

}  // namespace lf

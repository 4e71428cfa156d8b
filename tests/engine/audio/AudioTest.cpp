/*
 * Checks sound from the component down to the device: sources stepped by engine frames, WAV files
 * converted on loading, the mixer on its own, and the audio module with an SDL driver. A source's
 * Play adds a voice to the module's mixer, frame time decides when that voice counts as ended, and
 * Mix produces interleaved stereo floats. Most clips hold one constant value, so a mixed sample
 * can be worked out by hand from values and volumes. Engine tests step exactly 1/60 s per frame,
 * which makes end times countable in frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace lf::test {
namespace {

// The samples are interleaved left and right, hence the factor of two: 0.01 s at 44100 Hz is 441
// pairs, or 882 floats.
std::shared_ptr<AudioClip> Constant(const char* name, double seconds, float value) {
    return AudioClip::Create(name, std::vector<float>(size_t(seconds * AudioClip::kFrequency) * 2, value));
}

class AudioPlayback : public ::testing::Test {
protected:
    void SetUp() override { engine = std::make_unique<Engine>(); }
    void Frames(int n) {
        // Time is passed in, not measured, so n frames are n/60 s however fast the test runs.
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip) {
        auto& s = GameObject::Create("Source").AddComponent<AudioSource>();
        s.clip(std::move(clip));
        return s;
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(AudioPlayback, SourcePlaysReportsPlayingAndStopsHeadless) {
    AudioSource& s = MakeSource(Constant("One", 1.0, 0.1f));
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // Sound runs on real frame time: a paused game does not hold it.
    engine->clock().timeScale = 0.0f;
    // 59 frames are 0.983 s of a one-second clip; the 60th reaches its end, which stops the source
    // and returns its time to 0.
    Frames(59);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 59.0f / 60.0f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_FALSE(engine->Module<AudioModule>().deviceOpen());  // headless: no device at all
}

TEST_F(AudioPlayback, LoopingPlaysOnUntilStoppedOrDisabled) {
    AudioSource& s = MakeSource(Constant("Loop", 0.5, 0.1f));
    s.loop(true);
    s.Play();
    Frames(150);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.0f, 1e-4f);  // 2.5 s into a 0.5 s loop
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    s.enabled(false);
    EXPECT_FALSE(s.isPlaying());
    // Turning looping off lets the current pass finish.
    s.enabled(true);
    s.Play();
    // 15 frames are half of the 0.5 s pass. With looping off, 14 more reach 0.483 s and the next
    // one ends it.
    Frames(15);
    s.loop(false);
    Frames(14);
    EXPECT_TRUE(s.isPlaying());
    Frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioPlayback, ManySourcesPlayAtOnceAndEndOnTheirOwn) {
    AudioSource& shortOne = MakeSource(Constant("Short", 0.5, 0.1f));
    AudioSource& mid = MakeSource(Constant("Mid", 1.0, 0.1f));
    AudioSource& longOne = MakeSource(Constant("Long", 1.5, 0.1f));
    for (AudioSource* s : {&shortOne, &mid, &longOne}) s->Play();
    // A one-shot is a voice of its own beside the source's clip, so three sources give four
    // voices.
    shortOne.PlayOneShot(Constant("Crash", 0.25, 0.1f));
    AudioMixer& mixer = engine->Module<AudioModule>().mixer();
    EXPECT_EQ(mixer.playingCount(), 4);
    Frames(30);
    // At 0.5 s both Short and the 0.25 s Crash have ended.
    EXPECT_EQ(mixer.playingCount(), 2);
    EXPECT_FALSE(shortOne.isPlaying());
    EXPECT_TRUE(mid.isPlaying());
    Frames(30);
    EXPECT_EQ(mixer.playingCount(), 1);
    EXPECT_TRUE(longOne.isPlaying());
    // Playing again restarts from the beginning.
    mid.Play();
    // This reaches 1.5 s, the end of Long, while Mid, restarted at 1.0 s, is only halfway through.
    Frames(30);
    EXPECT_FALSE(longOne.isPlaying());
    EXPECT_TRUE(mid.isPlaying());
}

TEST_F(AudioPlayback, PrefabSourceWithPlayOnAwakeStartsWhenItAppears) {
    Resources::SetContentRoot(LF_FIXTURES_DIR);
    GameObject* prefab = Resources::LoadPrefab("audio/Source");
    ASSERT_NE(prefab, nullptr);
    EXPECT_FALSE(prefab->GetComponent<AudioSource>()->isPlaying());  // templates stay silent
    GameObject& music = Instantiate(*prefab);
    AudioSource* s = music.GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop());
    EXPECT_EQ(s->volume(), 0.5f);
    EXPECT_EQ(s->clip()->name(), "Beep");
    // One second is four times the length of the 0.25 s Beep, so only looping keeps it playing.
    // Nothing here called Play.
    Frames(60);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioClips, WavFilesConvertToTheMixerFormat) {
    Resources::SetContentRoot(LF_FIXTURES_DIR);
    auto clips = Resources::LoadAll<AudioClip>("audio");
    ASSERT_EQ(clips.size(), 2u);
    const AudioClip& beep = *clips[0];  // 0.25 s of 440 Hz, 22050 Hz mono
    const AudioClip& tone = *clips[1];  // 0.1 s of 220 Hz, 44100 Hz stereo, right = -left
    EXPECT_EQ(beep.name(), "Beep");
    EXPECT_EQ(tone.name(), "Tone");
    EXPECT_EQ(beep.frequency(), 44100);
    EXPECT_EQ(beep.channels(), 1);  // mono is kept mono; the mixer plays it on both sides
    EXPECT_EQ(tone.channels(), 2);
    // The file is resampled from 22050 Hz, so the length may be off by up to two output samples.
    // Tone is already at 44100 Hz and must give exactly 4410.
    EXPECT_NEAR(beep.length(), 0.25f, 2.0f / 44100);
    EXPECT_EQ(tone.samples(), 4410);
    float peak = 0;
    for (int i = 0; i < beep.samples(); ++i) {
        ASSERT_EQ(beep.Sample(i, 0), beep.Sample(i, 1));
        peak = std::max(peak, std::abs(beep.Sample(i, 0)));
    }
    EXPECT_NEAR(peak, 16000.0f / 32768.0f, 0.02f);
    for (int i = 0; i < tone.samples(); ++i) ASSERT_NEAR(tone.Sample(i, 0), -tone.Sample(i, 1), 1e-4f);
    EXPECT_NEAR(tone.Sample(100, 0), 8000.0f / 32768.0f * std::sin(2 * 3.14159265f * 220 * 100 / 44100),
                1e-3f);
    // Mono plays on both sides of the mix at the clip's level.
    AudioMixer m;
    m.Play(clips[0], 0.5f, false);
    std::vector<float> out(size_t(beep.samples()) * 2);
    m.Mix(out.data(), beep.samples());
    for (int i = 0; i < beep.samples(); ++i) {
        // Frame i sits at 2i (left) and 2i + 1 (right). Halving a float of this size is exact, so
        // no tolerance is needed.
        ASSERT_EQ(out[size_t(i) * 2], beep.Sample(i, 0) * 0.5f);
        ASSERT_EQ(out[size_t(i) * 2 + 1], beep.Sample(i, 0) * 0.5f);
    }
}

TEST(AudioClips, BrokenWavNamesTheFile) {
    auto dir = std::filesystem::temp_directory_path() / "lf_audio_test";
    std::filesystem::create_directories(dir);
    // Starts like a WAV file but has no usable chunks, so loading must throw a ContentError that
    // names the file.
    std::ofstream(dir / "Broken.wav") << "RIFF....WAVEjunk";
    try {
        AudioClip::LoadFile(dir / "Broken.wav");
        // Records the failure without leaving the test, so the directory is still removed below.
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(e.file().find("Broken.wav"), std::string::npos);
        EXPECT_NE(e.message().find("not a readable WAV file"), std::string::npos) << e.message();
    }
    std::filesystem::remove_all(dir);
}

// First 0.25 * 1.0 + 0.5 * 0.5 = 0.5. At volume 4 the second voice alone gives 2.0, and the sum of
// 2.25 is clamped to 1.0. Both clips are far longer than the 128 frames mixed.
TEST(AudioMixing, VoicesSumWithTheirVolumesAndClamp) {
    AudioMixer m;
    m.Play(Constant("A", 0.1, 0.25f), 1.0f, false);
    int b = m.Play(Constant("B", 0.1, 0.5f), 0.5f, false);
    std::vector<float> out(64 * 2);
    m.Mix(out.data(), 64);
    for (float v : out) ASSERT_FLOAT_EQ(v, 0.5f);
    m.SetVolume(b, 4.0f);
    m.Mix(out.data(), 64);
    for (float v : out) ASSERT_FLOAT_EQ(v, 1.0f);
}

TEST(AudioMixing, WithADeviceEndedVoicesPlayOutAndLoopsWrap) {
    AudioMixer m;
    // Stands in for an open device: Advance now moves what IsPlaying reports, while Mix moves what
    // is heard.
    m.rendering(true);
    const int n = 441;  // 10 ms
    int once = m.Play(Constant("Once", 0.01, 0.5f), 1.0f, false);
    m.Play(Constant("Loop", 0.01, 0.25f), 1.0f, true);
    // The clock ends the one-shot before the device has rendered it: it still plays out.
    m.Advance(0.02);
    EXPECT_FALSE(m.IsPlaying(once));
    // Room for two clip lengths in stereo, so the buffer shows the one-shot's end and the loop's
    // second pass.
    std::vector<float> out(size_t(n) * 2 * 2);
    m.Mix(out.data(), n * 2);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[size_t(n - 1) * 2], 0.75f);
    EXPECT_FLOAT_EQ(out[size_t(n) * 2], 0.25f);  // the loop went round, the one-shot is done
    EXPECT_EQ(m.playingCount(), 1);
}

// The device path. Environment changes are undone after each test.
class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("SDL_AUDIODRIVER")) saved = v;
    }
    void TearDown() override {
        if (saved)
            setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // Empty means the variable was not set at all, in which case TearDown unsets it instead of
    // restoring a value.
    std::optional<std::string> saved;
};

TEST_F(AudioDevice, DummyDriverPlaysWhenADeviceIsWanted) {
    // SDL reads this variable when its audio starts, so it must be set before the device is
    // opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::Capture log;
    Engine engine;
    // An engine is headless by default and then opens no device from Frame.
    engine.headless(false);
    AudioModule& audio = engine.Module<AudioModule>();
    auto& s = GameObject::Create("Source").AddComponent<AudioSource>();
    s.clip(Constant("One", 1.0, 0.1f));
    engine.Frame(1.0 / 60.0);  // the first windowed frame opens the device
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_EQ(audio.driver(), "dummy");
    EXPECT_FALSE(audio.usingFallback());
    EXPECT_TRUE(log.Has("Audio: playing on the dummy driver"));
    // The device pulls samples in real time; playing state still follows the frame clock.
    s.Play();
    for (int i = 0; i < 59; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(s.isPlaying());
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(s.isPlaying());
    audio.CloseDevice();
    EXPECT_FALSE(audio.deviceOpen());
}

TEST_F(AudioDevice, FallsBackToTheDummyDriverAndSaysSo) {
    // SDL has no driver of this name, so the first attempt fails and the module has to fall back.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::Capture log;
    Engine engine;
    AudioModule& audio = engine.Module<AudioModule>();
    // Opened directly, so neither a frame nor windowed mode is needed.
    ASSERT_TRUE(audio.OpenDevice());
    EXPECT_TRUE(audio.usingFallback());
    EXPECT_EQ(audio.driver(), "dummy");
    EXPECT_EQ(log.CountContaining("using the dummy driver"), 1);
    audio.CloseDevice();
}

}  // namespace
}  // namespace lf::test

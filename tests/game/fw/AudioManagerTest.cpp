// The audio manager: clips by name, the growing effect pool, the music source, the mute
// switches and their stored start values, and the click sound of buttons.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/fw/AudioManager.h"
#include "game/fw/BtnClickAudio.h"
#include "game/fw/Fw.h"
#include "tests/support/Harness.h"

namespace {

// Drives the one AudioManager of a whole headless game through its public calls and reads the
// results back from the audio sources and the log. The fixture runs two frames first, so the game
// manager has already started BGM, and then clears the log, so that a case counts just the lines
// it caused itself. The startup cases build their own harness instead, because they look at lines
// written while the game boots. The pointer am is borrowed from the game that h owns and must not
// be used once h is gone.
class AudioManagerPlay : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<lftest::GameHarness>();
        h->StepFrames(2);
        am = AudioManager::I.get();
        ASSERT_NE(am, nullptr);
        h->log().Clear();
    }
    lf::AudioSource& Music() const { return *am->musicAudioSource; }
    // Looks at the effect pool alone, so the running music is not counted. The clip is tested
    // before its name is read, since a source may hold none.
    int Playing(const std::string& clip) const {
        int n = 0;
        for (auto& s : am->effectAudioSources)
            if (s->isPlaying() && s->clip() && s->clip()->name() == clip) ++n;
        return n;
    }
    // The music source sits on the same object as the pool, so this is the pool size plus one: 5 +
    // 1 = 6 at the start, 7 once the pool has grown.
    size_t SourcesOnTheObject() const { return am->gameObject().GetComponents<lf::AudioSource>().size(); }

    std::unique_ptr<lftest::GameHarness> h;
    AudioManager* am = nullptr;
};

TEST(AudioManagerStartup, AFreshStartLoadsEveryClipOnceAndStartsTheMusicWithSoundOn) {
    lftest::GameHarness h;
    // Every clip of the content's audio folder (the game's own and the hazards' impacts).
    size_t clips = 0;
    // The expected number comes from the folder itself, so a new .wav needs no change here. The
    // log names a clip by its file stem.
    for (const auto& f :
         std::filesystem::directory_iterator(std::filesystem::path(lftest::ContentDir()) / "audio"))
        if (f.path().extension() == ".wav") {
            ++clips;
            EXPECT_EQ(h.log().Count("加载声音片段" + f.path().stem().string()), 1) << f.path();
        }
    // Spelled out as well, because the loop above would accept a folder that lacks one of these.
    for (const char* clip : {"BGM", "Click", "Crash-Effect", "Hazard-Saw", "Hazard-Blast"})
        EXPECT_EQ(h.log().Count(std::string("加载声音片段") + clip), 1) << clip;
    // The line prints muted flags, not open flags: sound on reads False.
    EXPECT_EQ(h.log().Count("Effect-False,Music-False"), 1);
    AudioManager& am = *Fw::Audio();
    // Every clip in the audio folder, among them the twelve layers of the impact sounds.
    for (const char* set : {"Blade", "Floor", "Socket", "Prop"})
        for (const char* layer : {"Crack", "Thump", "Tail"})
            EXPECT_EQ(am._DicAudio.count(fmt::format("Impact-{}-{}", set, layer)), 1u) << set << layer;
    EXPECT_EQ(am._DicAudio.size(), clips);
    EXPECT_EQ(am.effectAudioSources.size(), 5u);
    EXPECT_EQ(am.gameObject().GetComponents<lf::AudioSource>().size(), 6u);
    EXPECT_FALSE(am.musicAudioSource->isPlaying());  // the game manager starts it on its first frame
    h.StepFrames(1);
    // The game manager starts it, and so does the in-level view the loading view opens at once.
    EXPECT_EQ(h.log().Count("播放音乐"), 2);
    ASSERT_TRUE(am.musicAudioSource->isPlaying());
    EXPECT_EQ(am.musicAudioSource->clip()->name(), "BGM");
    EXPECT_TRUE(am.musicAudioSource->loop());
}

TEST(AudioManagerStartup, StoredSwitchesThatAreOffStartBothMuted) {
    // Declared before the harness, so the folder is removed after the game that uses it has shut
    // down.
    lftest::TempDir data;
    data.Write(
        "UserStorageInfo.json",
        R"({"alreadyRate":0,"lv":1,"skinId":0,"goldNum":0,"ownSkinIDs":[0],"vibrateOpen":1,"musicOpen":0,"effectOpen":0})");
    lftest::GameHarness::Options o;
    o.dataDir = data.path();
    lftest::GameHarness h(o);
    EXPECT_EQ(h.log().Count("Effect-True,Music-True"), 1);
    h.StepFrames(2);
    // The same two frames that ask for the music in a fresh start leave no line here, as a muted
    // request is dropped before it logs.
    EXPECT_EQ(h.log().Count("播放音乐"), 0);
    EXPECT_FALSE(AudioManager::I->musicAudioSource->isPlaying());
    EXPECT_FALSE(AudioManager::I->PlayEffect("Click", false));
}

TEST_F(AudioManagerPlay, SixEffectsAtOnceGrowThePoolByOneSourceThatStays) {
    std::vector<lf::AudioSource*> used;
    // No frame runs between the calls, so no effect can end and free its source: calls 0 to 4 take
    // the five pool sources in order, and call 5 finds none idle and adds one.
    for (int i = 0; i < 6; ++i) {
        lf::Ref<lf::AudioSource> s = am->PlayEffect("Crash-Effect", false);
        ASSERT_TRUE(s) << i;
        used.push_back(s.get());
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(used[i], am->effectAudioSources[i].get()) << i;
    ASSERT_EQ(am->effectAudioSources.size(), 6u);
    EXPECT_EQ(used[5], am->effectAudioSources[5].get());
    EXPECT_EQ(SourcesOnTheObject(), 7u);
    EXPECT_EQ(Playing("Crash-Effect"), 6);
    am->StopEffect("Crash-Effect");
    EXPECT_EQ(Playing("Crash-Effect"), 0);
    for (int i = 0; i < 6; ++i) am->PlayEffect("Click", false);
    EXPECT_EQ(am->effectAudioSources.size(), 6u);  // idle sources are reused before growing
    EXPECT_EQ(SourcesOnTheObject(), 7u);
}

TEST_F(AudioManagerPlay, AFinishedEffectFreesItsSourceForTheNextOne) {
    lf::Ref<lf::AudioSource> a = am->PlayEffect("Click", false);
    lf::Ref<lf::AudioSource> b = am->PlayEffect("Click", false);  // the first still plays
    EXPECT_FALSE(a == b);
    EXPECT_EQ(Playing("Click"), 2);
    h->StepSeconds(0.2);  // the 0.06 s clicks are over
    EXPECT_EQ(Playing("Click"), 0);
    // The pool is searched from the front, so the first freed source comes back, with its clip and
    // loop flag set anew.
    lf::Ref<lf::AudioSource> c = am->PlayEffect("Crash-Effect", true);
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->loop());
    EXPECT_EQ(c->clip()->name(), "Crash-Effect");
    for (const char* missing : {"", "NoSuchClip"}) EXPECT_FALSE(am->PlayEffect(missing, false)) << missing;
}

TEST_F(AudioManagerPlay, MutingEffectsLetsPlayingOnesRunAndUnmutingStopsThem) {
    // Looping, because a one-shot would end by itself and show nothing about the mute.
    lf::Ref<lf::AudioSource> loop = am->PlayEffect("Crash-Effect", true);
    am->effectMuted(true);
    EXPECT_FALSE(am->PlayEffect("Click", false));
    EXPECT_EQ(Playing("Click"), 0);
    h->StepSeconds(1.0);  // longer than the clip: it loops on
    EXPECT_TRUE(loop->isPlaying());
    am->effectMuted(false);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(am->PlayEffect("Click", false));
}

TEST_F(AudioManagerPlay, MusicMutedStartsNothingAndLogsNothing) {
    ASSERT_TRUE(Music().isPlaying());
    // Muting while music plays goes the way of a stop: it logs the stop line and drops the clip.
    am->musicMuted(true);
    EXPECT_EQ(h->log().Count("停止音乐"), 1);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(Music().clip(), nullptr);
    am->PlayMusic("BGM");
    // Still just the stop line from the mute: the refused request adds nothing.
    EXPECT_EQ(h->log().lines().size(), 1u);
    EXPECT_FALSE(Music().isPlaying());
    am->musicMuted(false);  // the clip was forgotten: nothing to resume
    EXPECT_FALSE(Music().isPlaying());
    am->PlayMusic("BGM");
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(AudioManagerPlay, MusicWithAnUnknownNameLogsButTheOldMusicPlaysOn) {
    am->PlayMusic("NoSuchClip");
    // The line is written even when the name is not found, so it counts requests and does not
    // prove that the music changed.
    EXPECT_EQ(h->log().Count("播放音乐"), 1);
    ASSERT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().clip()->name(), "BGM");
}

TEST_F(AudioManagerPlay, AnUnknownClipNameIsAnErrorOnceAndPlaysNothing) {
    const std::string line = "AudioManager: no clip named \"Nope\" in \"audio\"; it plays nothing";
    // Three rounds of two calls ask six times for the missing name, yet effects and music share a
    // single error line.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(am->PlayEffect("Nope", false));
        am->PlayMusic("Nope");
    }
    EXPECT_EQ(h->log().Count(line), 1);
    EXPECT_EQ(h->log().CountLevel(lf::Log::Level::Error), 1);
    EXPECT_EQ(Music().clip()->name(), "BGM");
    EXPECT_TRUE(am->PlayEffect("Click", false));
}

TEST_F(AudioManagerPlay, StopMusicWithNothingPlayingKeepsTheClipForAnUnmute) {
    // Stopping the source directly goes past the manager, which therefore never drops the clip.
    Music().Stop();  // the source went quiet by itself
    am->StopMusic();
    EXPECT_EQ(h->log().Count("停止音乐"), 0);
    ASSERT_NE(Music().clip(), nullptr);
    EXPECT_EQ(Music().clip()->name(), "BGM");
    // Unlike a mute during playback, this one keeps the clip, which gives the unmute below
    // something to start.
    am->musicMuted(true);  // nothing plays: still nothing to stop
    EXPECT_NE(Music().clip(), nullptr);
    am->musicMuted(false);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_LT(Music().time(), 0.05f);  // from the start
}

TEST_F(AudioManagerPlay, VolumeReachesEverySourceAndEveryNewSound) {
    am->volume(0.25f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.25f);
    for (auto& s : am->effectAudioSources) EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    // Six at once force a sixth source into being after the volume was set, and back() is that new
    // one.
    for (int i = 0; i < 6; ++i) am->PlayEffect("Crash-Effect", false);
    EXPECT_FLOAT_EQ(am->effectAudioSources.back()->volume(), 0.25f);
}

TEST_F(AudioManagerPlay, OfTwoClipsWithOneNameTheFirstIsKept) {
    auto first = lf::AudioClip::Create("Dup", std::vector<float>(200, 0.1f));
    auto second = lf::AudioClip::Create("Dup", std::vector<float>(400, 0.2f));
    am->AddClips({first, second});
    // The load line appears for the refused clip too, hence 2, while the warning comes once. The
    // quoted name in the next check matches the warning and not the load lines.
    EXPECT_EQ(h->log().Count("加载声音片段Dup"), 2);
    EXPECT_EQ(h->log().CountLevel(lf::Log::Level::Warning), 1);
    EXPECT_EQ(h->log().CountContaining("\"Dup\""), 1);
    EXPECT_EQ(am->_DicAudio.at("Dup"), first);
    EXPECT_EQ(am->PlayEffect("Dup", false)->clip(), first);
}

TEST_F(AudioManagerPlay, AClickingButtonPlaysClickOnceAndStopsWhenItsComponentIsDestroyed) {
    lf::GameObject& go = lf::GameObject::CreateUI("Btn", &Fw::canvas->transform());
    lf::Button& button = go.AddComponent<lf::Button>();
    // Kept as a Ref, which turns empty when the component is destroyed below; a plain pointer
    // would dangle.
    lf::Ref<BtnClickAudio> click(go.AddComponent<BtnClickAudio>());
    h->StepFrames(1);  // its first frame adds the listener
    EXPECT_EQ(click->_btn.get(), &button);
    EXPECT_EQ(button.onClick.listenerCount(), 1);
    button.Click();
    EXPECT_EQ(Playing("Click"), 1);
    // Lets the first click run out, so that the zero at the end can be put down to the removed
    // listener.
    h->StepSeconds(0.2);
    lf::Object::Destroy(click.get());
    h->StepFrames(1);
    EXPECT_FALSE(click);
    EXPECT_EQ(button.onClick.listenerCount(), 0);
    button.Click();
    EXPECT_EQ(Playing("Click"), 0);
}

}  // namespace

/*
 * Checks sounds from the call that starts them to the moment they end, through two views: the
 * audio system's log of what was started, and the sources' own playing state and clock. Sounds
 * start through a source's clip, as one-shots laid over it, or at a bare point in the world, and
 * the log gains an entry for each start. Nothing is heard; clips have only a length, set by name
 * or one second by default. Time moves only when a test steps the world, so ends are exact to a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Clip lengths are static and outlive a test's world, so they are reset on both sides: a
// half-second "Sounds/arrow" set in one test must not shorten it in another.
class AudioTest : public castra::test::TestWorld {
 protected:
  AudioTest() { AudioClip::ResetLengths(); }
  ~AudioTest() override { AudioClip::ResetLengths(); }
  AudioSystem& audio() { return AudioSystem::Of(world); }
};

TEST_F(AudioTest, RecordsWhatPlayedWhereAndHowLoud) {
  GameObject* go = world.CreateObject("Sfx");
  go->transform().SetPosition({1, 2, 3});
  auto* src = go->AddComponent<AudioSource>();
  src->SetVolume(0.8f);
  Step();
  src->PlayOneShot(AudioClip::Load("Sounds/UI/click"), 0.5f);
  src->PlayOneShot(AudioClip::Load("Sounds/UI/buy"));  // overlapping one-shots mix
  ASSERT_EQ(audio().played().size(), 2u);
  const PlayedSound& p = audio().played()[0];
  EXPECT_EQ(p.clip, "Sounds/UI/click");
  // The logged volume is the source's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(p.volume, 0.4f);
  EXPECT_EQ(p.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(p.source, src->id());
  EXPECT_EQ(p.sourceName, "Sfx");
  EXPECT_EQ(p.frame, 1);
  EXPECT_TRUE(p.oneShot);
  EXPECT_EQ(audio().CountPlayed("Sounds/UI/buy"), 1);

  AudioSource* at = AudioSource::PlayClipAtPoint(AudioClip::Load("Sounds/arrow"), {5, 0, -2}, 0.3f);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(audio().LastPlayed()->position, (Vec3{5, 0, -2}));
  EXPECT_FLOAT_EQ(audio().LastPlayed()->volume, 0.3f);
  EXPECT_EQ(audio().LastPlayed()->sourceName, "One shot audio");

  // Nothing plays from a disabled source or a missing clip.
  src->SetEnabled(false);
  src->PlayOneShot(AudioClip::Load("Sounds/UI/click"));
  src->SetEnabled(true);
  src->PlayOneShot(AudioClip{});
  // Two one-shots and the sound at a point make three; the disabled source and the empty clip
  // added no entry.
  EXPECT_EQ(audio().played().size(), 3u);
}

TEST_F(AudioTest, PlayingAdvancesInRealTimeByTheClipLength) {
  AudioClip::SetLength("Music/track0", 2.0f);
  GameObject* go = world.CreateObject("Music");
  auto* music = go->AddComponent<AudioSource>();
  music->clip = AudioClip::Load("Music/track0");
  auto* sfx = go->AddComponent<AudioSource>();
  music->Play();
  sfx->PlayOneShot(AudioClip::Load("Sounds/x"));  // 1 s by default
  Time::SetTimeScale(0);  // a frozen game still hears its sounds end
  // 15 frames of 0.1 s make 1.5 s: inside the 2 s track, past the 1 s one-shot. Six more bring it
  // to 2.1 s and end the track.
  Run(15, 0.1f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 1.5f, 1e-4f);
  EXPECT_FALSE(sfx->isPlaying());
  Run(6, 0.1f);
  EXPECT_FALSE(music->isPlaying());

  music->loop = true;
  music->Play();
  // 2.5 s of a looping 2 s track wraps once and leaves the clock at 0.5 s.
  Run(25, 0.1f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.5f, 1e-3f);
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  Run(5, 0.1f);
  EXPECT_NEAR(music->time(), 0.5f, 1e-3f);
  music->UnPause();
  // Deactivating the object stops it.
  go->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  // Only the two Play calls count: neither the loop's wrap nor UnPause logs a new sound.
  EXPECT_EQ(audio().CountPlayed("Music/track0"), 2);
}

TEST_F(AudioTest, AOneShotAtAPointCleansUpAfterItself) {
  AudioClip::SetLength("Sounds/arrow", 0.5f);
  AudioSource::PlayClipAtPoint(AudioClip::Load("Sounds/arrow"), {}, 1);
  EXPECT_NE(world.Find("One shot audio"), nullptr);
  Run(20, 0.05f);
  EXPECT_EQ(world.Find("One shot audio"), nullptr);
}

// Only sources with something sounding are ticked: each way of starting a sound must bring
// its source back, however long it sat silent and in whatever order sources start.
TEST_F(AudioTest, EverySoundEndsOnTimeAfterItsSourceSatSilent) {
  AudioClip::SetLength("Sounds/long", 1.0f);
  AudioClip::SetLength("Sounds/short", 0.3f);
  GameObject* go = world.CreateObject("Pair");
  auto* first = go->AddComponent<AudioSource>();
  auto* second = go->AddComponent<AudioSource>();
  first->clip = AudioClip::Load("Sounds/long");
  second->clip = AudioClip::Load("Sounds/long");
  for (int round = 0; round < 3; ++round) {
    second->PlayOneShot(AudioClip::Load("Sounds/short"));  // the later source starts first
    first->Play();
    Run(5, 0.1f);
    EXPECT_FALSE(second->isPlaying()) << round;
    EXPECT_TRUE(first->isPlaying()) << round;
    // Stopped and played again before any tick: it keeps one place and one clock.
    first->Stop();
    first->Play();
    second->Play();
    Run(8, 0.1f);
    EXPECT_TRUE(first->isPlaying()) << round;
    // A source ticked twice per frame would have ended by now, and a clock kept from before Stop
    // would stand at 1.3 s.
    EXPECT_NEAR(first->time(), 0.8f, 1e-4f) << round;
    Run(3, 0.1f);
    EXPECT_FALSE(first->isPlaying()) << round;
    EXPECT_FALSE(second->isPlaying()) << round;
    Run(10, 0.1f);  // silent for a while
  }
  AudioSource::PlayClipAtPoint(AudioClip::Load("Sounds/short"), {}, 1);
  AudioSource::PlayClipAtPoint(AudioClip::Load("Sounds/long"), {}, 1);
  Run(5, 0.1f);
  // At 0.5 s the 0.3 s clip is over but the 1 s clip still holds its object; at 1.1 s both are
  // gone.
  EXPECT_NE(world.Find("One shot audio"), nullptr);
  Run(6, 0.1f);
  EXPECT_EQ(world.Find("One shot audio"), nullptr);
}

}  // namespace

// Sound through SDL2_mixer on its dummy driver (no speaker needed), and the silent fall
// back when no device opens.
#include "engine/audio/MixerAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class MixerAudioBackendTest : public castra::test::TestWorld {
 protected:
  MixerAudioBackendTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  ~MixerAudioBackendTest() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(MixerAudioBackendTest, AClipOfTheGamePlaysThroughTheMixerUntilItsSourceStops) {
  auto backend = std::make_unique<MixerAudioBackend>();
  ASSERT_TRUE(backend->Open());
  MixerAudioBackend* mixer = backend.get();
  AudioSystem::Of(world).SetBackend(std::move(backend));

  GameObject* go = world.CreateObject("Music");
  auto* src = go->AddComponent<AudioSource>();
  src->clip = AudioClip::Load("Music/Upgrade");
  src->loop = true;
  Step();
  src->Play();
  ASSERT_EQ(mixer->clipsMade(), 1u);
  // The first voice of this backend.
  EXPECT_TRUE(mixer->IsPlaying(1));
  RunSeconds(2);  // a looping track outlasts its clip's nominal length
  EXPECT_TRUE(mixer->IsPlaying(1));
  src->Stop();
  EXPECT_FALSE(mixer->IsPlaying(1));

  // A one-shot ends by itself; the same clip is made once.
  src->PlayOneShot(AudioClip::Load("Sounds/UI/ClickDefault"));
  src->PlayOneShot(AudioClip::Load("Sounds/UI/ClickDefault"));
  EXPECT_EQ(mixer->clipsMade(), 2u);
  EXPECT_TRUE(mixer->IsPlaying(2));
}

TEST_F(MixerAudioBackendTest, WithoutADeviceOpenSaysSoOnceAndTheWorldStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  MixerAudioBackend mixer;
  EXPECT_FALSE(mixer.Open());
  int said = 0;
  for (const auto& [type, line] : log.lines) said += line.find("AUDIO - no audio device") != std::string::npos;
  EXPECT_EQ(said, 1);
  EXPECT_EQ(mixer.Start({.clip = "Sounds/UI/ClickDefault"}), 0);
}

TEST(ClipSynthTest, EachClipOfTheGameHasItsOwnRepeatableSound) {
  ClipSynth::Reset();
  const auto click = ClipSynth::Render("Sounds/UI/ClickDefault", 22050);
  EXPECT_EQ(click, ClipSynth::Render("Sounds/UI/ClickDefault", 22050));
  EXPECT_EQ(ClipSynth::RecipeFor("Sounds/UI/ClickDefault").kind, "click");
  EXPECT_EQ(ClipSynth::RecipeFor("Sounds/UI/ClickBuy").kind, "chime");  // the longer prefix wins
  EXPECT_EQ(ClipSynth::RecipeFor("Music/Wave").kind, "melody");
  EXPECT_LT(click.size(), 22050u / 10);  // a click is short
  // Unknown names still sound, each at its own pitch.
  EXPECT_FALSE(ClipSynth::Render("Sounds/Unknown/A", 22050).empty());
  EXPECT_NE(ClipSynth::RecipeFor("Sounds/Unknown/A").pitch, ClipSynth::RecipeFor("Sounds/Unknown/B").pitch);
  bool loud = false;
  for (int16_t s : ClipSynth::Render("Sounds/Battle/SwordHit_0", 22050)) loud |= s > 3000 || s < -3000;
  EXPECT_TRUE(loud);
}

}  // namespace

/*
 * Checks that interface, scenery, global and pooled sounds come out with the expected clip, volume
 * and source, and that nothing plays while PlayerPrefsController::isSfx is off. The tests build
 * their components in a new world, trigger a sound and then read the audio system's played() log,
 * which ClearPlayed empties where a count must start from zero. The isSfx flag is static and
 * outlives a world, so the shared fixture turns it on before a test and off after it. Tests flip
 * it in between to reach the silent path.
 */
#include "interface/SfxUIController.h"

#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "framework/LanternInjector.h"
#include "interface/GlobalSFX.h"
#include "interface/ScenarioAnimationSfx.h"
#include "interface/ScenariosSfx.h"
#include "state/AudioPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using A = AudioPrefsController;

class SoundTest : public test::TestWorld {
 protected:
  // Runs before the constructor of a derived fixture, so sound is already on when that one creates
  // its components.
  SoundTest() { PlayerPrefsController::isSfx = true; }
  ~SoundTest() override { PlayerPrefsController::isSfx = false; }
  engine::AudioSystem& audio() { return engine::AudioSystem::Of(world); }
};

class SfxUIControllerTest : public SoundTest {
 protected:
  SfxUIControllerTest() {
    sfx = world.CreateObject("SfxUI")->AddComponent<SfxUIController>();
    // The two modifiers differ from each other and from 1, so a WinWave case that used the lose
    // pool, or no modifier, would miss its expected volume.
    sfx->sfxWin.volumeModifier = 0.8f;
    sfx->sfxLose.volumeModifier = 0.6f;
  }
  SfxUIController* sfx = nullptr;
};

TEST_F(SfxUIControllerTest, EachIdPlaysItsClipAtItsVolume) {
  EXPECT_EQ(LanternInjector::the().InjectInstance<SfxUIController>(), sfx);
  const float ui = A::volumeUI, m = A::volumeMaster;
  // The expected volume is a factor for the id, times the UI volume, times the master volume;
  // StartInvasion, for example, expects 0.7 * ui * m.
  struct Case {
    SfxUI id;
    const char* clip;  // null: any clip of the pool
    float volume;
  };
  const Case cases[] = {
      {SfxUI::ClickDefault, "Sounds/UI/ClickDefault", ui * m},
      {SfxUI::ClickBuy, "Sounds/UI/ClickBuy", ui * m},
      {SfxUI::ClickClose, "Sounds/UI/ClickClose", ui * m},
      {SfxUI::LevelUp, "Sounds/UI/LevelUp", ui * m},
      {SfxUI::CharacterUnlock, "Sounds/UI/CharacterUnlock", ui * m},
      {SfxUI::WinWave, nullptr, 0.8f * ui * m},
      {SfxUI::WinInvasion, nullptr, 0.8f * ui * m},
      {SfxUI::LoseWave, nullptr, 0.6f * ui * m},
      {SfxUI::LoseInvasion, nullptr, 0.6f * ui * m},
      {SfxUI::StartInvasion, "Sounds/UI/StartInvasion", 0.7f * ui * m},
      {SfxUI::WindowOpen, "Sounds/UI/WindowOpen", 0.75f * ui * m},
      {SfxUI::CrystalsWon, "Sounds/UI/CrystalsWon", 0.75f * ui * m},
      {SfxUI::Congratulations, "Sounds/UI/Congratulations", 0.5f * ui * m},
      {SfxUI::OpenChest, "Sounds/UI/OpenChest", 0.5f * ui * m},
      {SfxUI::Crystals, "Sounds/UI/Crystals", 0.5f * ui * m},
      {SfxUI::ClaimOfferPack, "Sounds/UI/ClaimOfferPack", 0.5f * ui * m},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    // Emptying the log before the call lets the size check prove that one PlaySound makes exactly
    // one entry.
    audio().ClearPlayed();
    sfx->PlaySound(c.id);
    ASSERT_EQ(audio().played().size(), 1u);
    const engine::PlayedSound& p = audio().played().back();
    if (c.clip) {
      EXPECT_EQ(p.clip, c.clip);
    }
    EXPECT_FLOAT_EQ(p.volume, c.volume);
    EXPECT_TRUE(p.oneShot);
    EXPECT_EQ(p.source, sfx->audioSource.id());
  }
  // The win and lose pools draw their own clips.
  audio().ClearPlayed();
  sfx->PlaySound(SfxUI::WinWave);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the name has this prefix.
  EXPECT_EQ(audio().played().back().clip.rfind("Sounds/UI/Win_", 0), 0u);
}

TEST_F(SfxUIControllerTest, PlaysNothingWhenOffOutOfRangeOrEmpty) {
  PlayerPrefsController::isSfx = false;
  sfx->PlaySound(SfxUI::ClickDefault);
  PlayerPrefsController::isSfx = true;
  // These two casts give values just outside the ids on either side, which must be dropped rather
  // than used to pick a clip.
  sfx->PlaySound(static_cast<SfxUI>(17));
  sfx->PlaySound(static_cast<SfxUI>(-1));
  sfx->sfxWin.audios.clear();
  sfx->PlaySound(SfxUI::WinWave);
  // The log is not cleared in this test, so this one check covers all four calls: sound off, id
  // too high, id too low and an emptied pool.
  EXPECT_TRUE(audio().played().empty());
}

TEST_F(SfxUIControllerTest, ScenerySoundsFollowTheSetting) {
  sfx->CheckScenarioSfx();  // no scenery: nothing happens
  auto* scenery = world.CreateObject("Scenery")->AddComponent<ScenariosSfx>();
  for (const char* n : {"Wind", "Birds"}) {
    auto* src = world.CreateObject(n, scenery->gameObject())->AddComponent<engine::AudioSource>();
    src->clip = engine::AudioClip::Load(std::string("Sounds/Ambient/") + n);
    src->loop = true;
    scenery->audioSource.push_back(src);
  }
  // One call handles both directions: it starts the idle sources while sound is on and, further
  // down, stops them once it is off.
  sfx->CheckScenarioSfx();
  for (auto& s : scenery->audioSource) EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio().played().size(), 2u);
  sfx->CheckScenarioSfx();
  EXPECT_EQ(audio().played().size(), 2u) << "a playing source is not started again";
  PlayerPrefsController::isSfx = false;
  sfx->CheckScenarioSfx();
  for (auto& s : scenery->audioSource) EXPECT_FALSE(s->isPlaying());
  // Destroyed, the scenery leaves the registry.
  world.DestroyImmediate(scenery->gameObject());
  EXPECT_EQ(LanternInjector::the().InjectInstance<ScenariosSfx>(), nullptr);
}

TEST_F(SoundTest, SceneryAnimationSoundStartsOnlyWithSoundOn) {
  for (bool on : {true, false}) {
    // The setting has to be in place before ScenarioAnimationSfx is added, because the test runs
    // no frame and the start is decided while the component is being added.
    PlayerPrefsController::isSfx = on;
    engine::GameObject* go = world.CreateObject("Torch");
    // The source and its clip come first, since ScenarioAnimationSfx already holds this source in
    // myAudio as soon as AddComponent returns.
    auto* src = go->AddComponent<engine::AudioSource>();
    src->clip = engine::AudioClip::Load("Sounds/Ambient/Torch");
    auto* anim = go->AddComponent<ScenarioAnimationSfx>();
    EXPECT_EQ(anim->myAudio.get(), src);
    EXPECT_EQ(src->isPlaying(), on);
  }
}

TEST_F(SoundTest, GlobalSoundsReuseIdleSources) {
  auto* global = world.CreateObject("GlobalSFX")->AddComponent<GlobalSFX>();
  const engine::AudioClip arrow("Sounds/Arrow", 0.2f);
  for (int i = 0; i < 3; ++i) global->PlaySoundClip(arrow, {float(i), 2, 3}, 0.5f);
  ASSERT_EQ(audio().played().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const engine::PlayedSound& p = audio().played()[i];
    EXPECT_EQ(p.sourceName, "Global Sound #" + std::to_string(i));
    EXPECT_EQ(p.position, (engine::Vec3{float(i), 2, 3}));
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
  }
  EXPECT_EQ(global->gameObject()->children().size(), 3u);
  // Half a second is enough for all three sounds to end; their sources then move from the playing
  // list to the pool and are switched off.
  RunSeconds(0.5f);
  EXPECT_TRUE(global->audioSourcesPlaying.empty());
  EXPECT_EQ(global->audioSourcesPool.size(), 3u);
  for (auto& s : global->audioSourcesPool) EXPECT_FALSE(s->gameObject()->activeSelf());
  // The fourth sound takes the idle source #0 instead of making a new one, so there are still
  // three children and lastSoundID stays at 3, the number a fourth source would get.
  global->PlaySoundClip(arrow, {9, 9, 9});
  EXPECT_EQ(audio().played().back().sourceName, "Global Sound #0");
  EXPECT_EQ(global->gameObject()->children().size(), 3u);
  EXPECT_EQ(global->lastSoundID, 3);
  // Sound effects off: nothing, and no source taken.
  PlayerPrefsController::isSfx = false;
  global->PlaySoundClip(arrow, {});
  // The one playing source is the arrow started just above; no time has passed since, so it has
  // not returned to the pool.
  EXPECT_EQ(global->audioSourcesPlaying.size(), 1u);
}

TEST_F(SoundTest, SoundPoolsPlayOneRandomClip) {
  auto* src = world.CreateObject("Source")->AddComponent<engine::AudioSource>();
  const SoundPool empty;
  EXPECT_TRUE(empty.PlayRandomSound(src).empty());
  EXPECT_TRUE(empty.PlayRandomSoundAtPosition({1, 2, 3}).empty());
  const SoundPool pool = SoundPool::FromNames({"Sounds/A", "Sounds/B"}, 0.5f);
  // A missing source gives the same answer as an empty pool: an empty clip and no entry in the
  // log.
  EXPECT_TRUE(pool.PlayRandomSound(nullptr).empty());
  EXPECT_TRUE(audio().played().empty());
  // The pool's own volume is multiplied by the one passed in, so 0.5 * 0.8 gives the 0.4 expected
  // below. The returned clip is the one really played, which lets a random pick be checked.
  const engine::AudioClip played = pool.PlayRandomSound(src, 0.8f);
  ASSERT_EQ(audio().played().size(), 1u);
  EXPECT_EQ(audio().played().back().clip, played.name());
  EXPECT_FLOAT_EQ(audio().played().back().volume, 0.4f);
  pool.PlayRandomSoundAtPosition({1, 2, 3}, 1);
  EXPECT_EQ(audio().played().back().position, (engine::Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(audio().played().back().volume, 0.5f);
  // Every clip of the pool comes up.
  std::set<std::string> seen;
  // With two equally likely clips, 50 draws would miss one of them with a chance of about 2 in
  // 2^50, so the random draw does not make this test flaky.
  for (int i = 0; i < 50; ++i) seen.insert(pool.GetRandomSound().name());
  EXPECT_EQ(seen, (std::set<std::string>{"Sounds/A", "Sounds/B"}));
}

}  // namespace
}  // namespace castra

/*
 * Checks how the music controller moves its volume toward a target and how it changes tracks. The
 * target is a product of a base volume, the music volume and the master volume; SetStatus picks
 * the base and the fade speed from the world screen. ChangeTrack first fades the playing clip to 0
 * and then starts the next one with a target of its own. The controller depends on the static
 * isMusic and worldScreen, so the fixture sets both before it creates the component and sets them
 * again when it is torn down.
 */
#include "interface/MusicController.h"

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "framework/LanternInjector.h"
#include "state/AudioPrefsController.h"
#include "game/MainController.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using A = AudioPrefsController;

class MusicControllerTest : public test::TestWorld {
 protected:
  MusicControllerTest() {
    PlayerPrefsController::isMusic = true;
    MainController::worldScreen = WorldScreen::Upgrade;
    music = world.CreateObject("Music")->AddComponent<MusicController>();
    // A frame of length zero runs Start without moving the fade, so tests begin at a volume of
    // exactly 0.
    Step(0.0f);  // Start
  }
  ~MusicControllerTest() override {
    PlayerPrefsController::isMusic = false;
    MainController::worldScreen = WorldScreen::Upgrade;
  }
  // Steps 0.1 s at a time until the named clip is set, for at most the given number of frames, and
  // expects the change to be pending before each step. It runs no frame if the clip is already
  // there, and false means the frames ran out.
  bool RunUntilTrack(const std::string& name, int frames) {
    for (int i = 0; i < frames && clip() != name; ++i) {
      EXPECT_TRUE(music->isChangingTrack());
      Step(0.1f);
    }
    return clip() == name;
  }
  float volume() const { return music->audioSource->volume(); }
  const std::string& clip() const { return music->audioSource->clip.name(); }
  MusicController* music = nullptr;
};

TEST_F(MusicControllerTest, FadesInFromSilenceAndStopsAtTheTarget) {
  EXPECT_EQ(LanternInjector::the().InjectInstance<MusicController>(), music);
  EXPECT_EQ(clip(), "Music/Upgrade");
  EXPECT_TRUE(music->audioSource->isPlaying());
  EXPECT_EQ(volume(), 0.0f);
  const float target = A::volumeMusicUpgrade * A::volumeMusic * A::volumeMaster;
  EXPECT_FLOAT_EQ(music->volumeTarget, target);
  RunSeconds(1.0f, 0.1f);
  // Fade speeds are in volume per second, so after 1 s from silence the volume equals the speed
  // itself.
  EXPECT_NEAR(volume(), A::volumeMusicFadeOnSpeed, 1e-5f);
  RunSeconds(1.0f, 0.1f);
  // Compared exactly: the last step has to be cut off at the target, or the volume would pass it
  // and swing back.
  EXPECT_EQ(volume(), target) << "no overshoot";
  Step(0.1f);
  EXPECT_EQ(volume(), target);
}

TEST_F(MusicControllerTest, TargetAndFadeSpeedByWorldScreen) {
  struct Case {
    WorldScreen screen;
    float speed, base;
  };
  // The screens do not map one to one. Defend, for example, shares its base volume with Attack but
  // fades at the speed of Upgrade.
  const Case cases[] = {
      {WorldScreen::Upgrade, A::volumeMusicFadeOnSpeed, A::volumeMusicUpgrade},
      {WorldScreen::UpgradeStarted, A::volumeMusicFadeOnBattleSpeed, A::volumeMusicDefence},
      {WorldScreen::Attack, A::volumeMusicFadeOnInvasionSpeed, A::volumeMusicAttack},
      {WorldScreen::AttackStarted, A::volumeMusicFadeOnSpeed, A::volumeMusicAttackStarted},
      {WorldScreen::Defend, A::volumeMusicFadeOnSpeed, A::volumeMusicAttack},
      {WorldScreen::DefendStarted, A::volumeMusicFadeOnBattleSpeed, A::volumeMusicAttackStarted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.screen));
    MainController::worldScreen = c.screen;
    music->SetStatus(false, false, -1);
    EXPECT_EQ(music->fadeSpeed, c.speed);
    EXPECT_FLOAT_EQ(music->volumeTarget, c.base * A::volumeMusic * A::volumeMaster);
  }
  // Another value changes nothing.
  MainController::worldScreen = static_cast<WorldScreen>(9);
  // These still hold the values of the last case, DefendStarted, which an unknown screen has to
  // leave alone.
  const float speed = music->fadeSpeed, target = music->volumeTarget;
  music->SetStatus(false, false, -1);
  EXPECT_EQ(music->fadeSpeed, speed);
  EXPECT_EQ(music->volumeTarget, target);
  // Forced: the volume jumps to the target.
  MainController::worldScreen = WorldScreen::Attack;
  music->SetStatus(true, false, -1);
  EXPECT_FLOAT_EQ(volume(), A::volumeMusicAttack * A::volumeMusic * A::volumeMaster);
}

TEST_F(MusicControllerTest, ChangeTrackFadesOutThenPlaysTheNextTrack) {
  // Forcing the volume to its target gives the fade-out a known start instead of 0.
  music->SetStatus(true, false, -1);
  const float start = volume();  // 0.765
  music->ChangeTrack(MusicController::CHALLENGE_INDEX, A::volumeMusicChallenge);
  EXPECT_TRUE(music->isChangingTrack());
  EXPECT_EQ(music->fadeSpeed, A::volumeMusicFadeOffScreenSpeed);
  RunSeconds(1.0f, 0.1f);
  EXPECT_NEAR(volume(), start - A::volumeMusicFadeOffScreenSpeed, 1e-5f);
  EXPECT_EQ(clip(), "Music/Upgrade");
  // The frame that reaches 0 starts the next track.
  EXPECT_TRUE(RunUntilTrack("Music/Challenge", 20));
  EXPECT_FALSE(music->isChangingTrack());
  EXPECT_EQ(clip(), "Music/Challenge");
  EXPECT_EQ(music->fadeSpeed, A::volumeMusicDefaultFadeOnSpeed);
  // The volume passed to ChangeTrack is one more factor on top of the default, music and master
  // volumes.
  const float target = A::volumeMusicDefault * A::volumeMusicChallenge * A::volumeMusic * A::volumeMaster;
  EXPECT_FLOAT_EQ(music->volumeTarget, target);
  EXPECT_EQ(engine::AudioSystem::Of(world).LastPlayed()->clip, "Music/Challenge");
  RunSeconds(3.0f, 0.1f);
  EXPECT_FLOAT_EQ(volume(), target);
}

TEST_F(MusicControllerTest, PreInvasionTrackFadesOutSlowly) {
  music->ChangeTrack(MusicController::PRE_INVASION_INDEX);
  EXPECT_EQ(music->fadeSpeed, A::volumeMusicFadeOffInvasionSpeed);
  // Called while the first change is still pending: the later call sets the speed again, so the
  // slow fade applies to the pre-invasion track alone.
  music->ChangeTrack(MusicController::WAVE_INDEX);
  EXPECT_EQ(music->fadeSpeed, A::volumeMusicFadeOffScreenSpeed);
}

TEST_F(MusicControllerTest, MusicOffHoldsSilenceAndTheTrack) {
  music->SetStatus(true, false, -1);
  music->ChangeTrack(MusicController::MAP_INDEX);
  PlayerPrefsController::isMusic = false;
  // Five seconds would be more than enough for the fade-out and the switch if music were on.
  RunSeconds(5.0f, 0.1f);
  EXPECT_EQ(volume(), 0.0f);
  EXPECT_EQ(clip(), "Music/Upgrade") << "no switch while music is off";
  PlayerPrefsController::isMusic = true;
  // The volume is already 0, so the waiting change goes through in the first frame after music
  // comes back.
  Step(0.1f);
  EXPECT_EQ(clip(), "Music/Map");
  // Switched off through the status: the target is silence.
  PlayerPrefsController::isMusic = false;
  music->SetStatus(true, false, -1);
  EXPECT_EQ(music->volumeTarget, 0.0f);
}

TEST_F(MusicControllerTest, FadesStandStillWhileFrozen) {
  engine::Time::SetTimeScale(0);
  RunSeconds(2.0f, 0.1f);
  EXPECT_EQ(volume(), 0.0f);
  engine::Time::SetTimeScale(2);
  // 0.25 s at scale 2 counts as 0.5 s, so the volume reaches half of the per-second fade speed.
  Step(0.25f);  // half a second of scaled time
  EXPECT_FLOAT_EQ(volume(), 0.5f * A::volumeMusicFadeOnSpeed);
}

TEST_F(MusicControllerTest, SameTrackOnlyMovesTowardTheTarget) {
  const float saved = A::volumeMusicFadeOffScreenSpeed;
  A::volumeMusicFadeOffScreenSpeed = 0.25f;  // told apart from the fade-in speed
  const float target = music->volumeTarget;
  // The upgrade track is already playing, so no change becomes pending and the target stays. The
  // call still sets the fade-out speed, which now drives the volume upward: 0.25 per second for 1
  // s gives 0.25.
  music->ChangeTrack(MusicController::UPGRADE_INDEX);
  EXPECT_FALSE(music->isChangingTrack());
  RunSeconds(1.0f, 0.1f);
  EXPECT_EQ(clip(), "Music/Upgrade");
  EXPECT_EQ(music->volumeTarget, target);
  EXPECT_NEAR(volume(), 0.25f, 1e-5f) << "toward the unchanged target, at the fade-out speed just set";
  // The speed is a static that other tests read, so it has to be put back.
  A::volumeMusicFadeOffScreenSpeed = saved;
}

}  // namespace
}  // namespace castra

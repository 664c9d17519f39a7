#pragma once
// Volume and fade constants (0 silent, 1 full) that every sound and the music read. Fixed
// for the whole process; whether sounds and music play at all is the player's isSfx and
// isMusic. A battle sound plays at its constant x volumeBattle x volumeMaster, an interface
// sound at volumeUI x volumeMaster, the music at the screen's constant x volumeMusic x
// volumeMaster.
namespace castra {

class AudioPrefsController {
 public:
  static inline float volumeMaster = 0.9f;
  static inline float volumeMusic = 1.0f;
  static inline float volumeMusicUpgrade = 0.85f;         // screen Upgrade
  static inline float volumeMusicDefence = 0.85f;         // screen UpgradeStarted
  static inline float volumeMusicMap = 0.5f;
  static inline float volumeMusicAttack = 0.85f;          // screens Attack and Defend
  static inline float volumeMusicAttackStarted = 0.65f;   // screens AttackStarted and DefendStarted
  static inline float volumeMusicChallenge = 1.1f;        // the archery mini-game
  static inline float volumeMusicFadeOnSpeed = 0.5f;      // volume per second
  static inline float volumeMusicFadeOnBattleSpeed = 0.5f;
  static inline float volumeMusicFadeOffScreenSpeed = 0.5f;
  static inline float volumeMusicFadeOnInvasionSpeed = 0.2f;
  static inline float volumeMusicFadeOffInvasionSpeed = 0.15f;
  static inline float volumeMusicDefaultFadeOnSpeed = 0.5f;
  static inline float volumeMusicDefault = 1.0f;
  static inline float volumeUI = 1.0f;
  static inline float volumeBattle = 1.0f;
  static inline float volumeBattleCatapultReload = 0.3f;
  static inline float volumeBattleCatapultShoot = 1.0f;
  static inline float volumeBattleTowerShoot = 0.85f;
  static inline float volumeBattleBoulderHitGround = 1.0f;
  static inline float volumeBattleGateOpen = 1.0f;
  static inline float volumeBattleGateDestroy = 1.0f;
  static inline float volumeBattlePowerWarcry = 1.0f;
  static inline float volumeBattlePowerArrowHit = 0.2f;
  static inline float volumeBattlePowerBoulderStart = 1.0f;
  static inline float volumeBattlePowerBoulderHit = 1.0f;
  static inline float volumeBattleWallArrow = 0.8f;
  static inline float volumeBattleMelee = 0.6f;
  static inline float volumeBattleSiegeAttack = 1.0f;
  static inline float volumeBattleRanged = 0.9f;
  static inline float volumeBattleHittedRanged = 1.0f;
  static inline float volumeBattleDie = 0.5f;
};

}  // namespace castra

#pragma once
// The game-wide event signals that connect game play to the listeners that count it (above
// all the tavern's mission conditions). The signals are class-wide: they exist for the
// whole process, independent of any scene, and publishers dispatch them directly.
//
// The hub also has one scene instance, which registers itself and, at the first main-scene
// start after its creation, sends the analytics event "gameStarted" with the player's
// state. The hub never reads the player state itself: the state layer hands it a provider
// (SetPlayerStateProvider), so the framework does not depend on the game.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "framework/AnyRef.h"
#include "framework/IAnalytics.h"
#include "framework/LanternSignal.h"
#include "framework/LanternTypedSignal.h"

namespace castra {

class LanternEventHandler : public engine::Component {
 public:
  // The event's name and the player's state it reports.
  static constexpr const char* kGameStartedEvent = "gameStarted";
  struct PlayerState {
    float money = 0;  // soft currency
    int gems = 0;     // hard currency
    int wave = 0;
    int conqueredCities = 0;
    int bankLevel = 0;
  };
  using PlayerStateProvider = std::function<PlayerState()>;
  static void SetPlayerStateProvider(PlayerStateProvider provider);

  // Constant-initialised, so they are usable from any other static initialiser.
  static inline constinit LanternSignal onEnemyKill;          // the flow records a killed enemy
  static inline constinit LanternSignal onElephantKill;       // a soldier of an elephant cohort dies
  static inline constinit LanternSignal onWaveWon;            // a home defence wave is won
  static inline constinit LanternSignal onColonyUpgrade;      // a colony below level 4 is upgraded
  static inline constinit LanternSignal onUpgradeWall;        // the wall is upgraded
  static inline constinit LanternSignal onUpgradeWallArcher;  // the wall archers are upgraded
  static inline constinit LanternSignal onConquerCity;        // an invasion is won
  static inline constinit LanternTypedSignal<float> onMoneyGained;  // the increase, > 0
  static inline constinit LanternTypedSignal<float> onMoneySpent;   // new minus old, < 0
  static inline constinit LanternTypedSignal<int> onCurrencyGained;  // gems: the increase, > 0
  static inline constinit LanternTypedSignal<int> onCurrencySpent;   // gems: new minus old, < 0
  static inline constinit LanternSignal mainSceneStart;       // every main-scene start, before its first frame

  void Awake() override;

  // Sends "gameStarted" with the player's state through the analytics found at creation.
  void FirstMainSceneAnalitic();

  // The analytics service, looked up in the registry when the hub is created.
  AnyRef<IAnalytics> lanternEngineAnalitics;

  // The parameters of "gameStarted", in order, for a given state.
  static IAnalytics::Params GameStartedParams(const PlayerState& state);

 private:
  static void SendGameStarted(AnyRef<IAnalytics> analytics);
};

}  // namespace castra

#pragma once
// Owns the managed persistent timers: advances them every frame in unscaled time, adds the
// offline time measured with server time at start-up and the background gaps the server
// time reports later, and stores them at every checkpoint. The save timer's loops drive
// the periodic checkpoint. Timers waiting for the offline time (updateOnLogin) do not move
// before it is known; without server time they never do, and nothing of the stored timers
// or of the stored timestamp is replaced.
//
// The checkpoint belongs to the player state, which the framework cannot see: the game
// sets `checkpointSave` (and the player state calls TrySaveKeyedTimers before its flush).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/AbstractLanternEngineComponent.h"
#include "framework/ILanternEngineTimeRetriever.h"
#include "framework/LanternSignal.h"
#include "framework/LanternTimer.h"

namespace castra {

class LanternTimeManager : public AbstractLanternEngineComponent {
 public:
  static constexpr std::string_view LAST_LOGIN_TIMESTAMP = "LanternTimeManagerLastLoginTimestamp";
  // The player state's checkpoint (flushes the store); set by the game at start.
  static inline std::function<void()> checkpointSave;

  // Scene data: the save timer (a looping timer; its length is the save period) and the
  // timers assigned in the scene, which come first in `timers`.
  engine::Ref<LanternTimer> saveTimer;
  std::vector<engine::Ref<LanternTimer>> timers;
  bool timeRetrieved = false;
  LanternDuration lastLoginDifference{0};
  LanternSignal onTimeSave;
  LanternSignal onTimeManagerStart;
  engine::Ref<ILanternEngineTimeRetriever> lanternEngineTimeRetriever;

  // Called once by the boot singleton when loading ends.
  void Initialize(LanternEngine* engine, bool isDebugEnabled);
  void InitTimers();
  void CalculateTimeDifference();
  LanternDuration GetTimestampDifference(std::string_view key) const;
  void SaveTimestamp(std::string_view key);
  void TickFix(float value);
  // The checkpoint's call: SaveKeyedTimers when a manager is registered.
  static void TrySaveKeyedTimers();
  void SaveKeyedTimers();
  // A timer of its own configuration (the other settings at their defaults); an
  // `initialValue` of -1 starts it at `time`. The key is set without reading the store.
  LanternTimer* CreateNewTimer(float time, float initialValue, bool running, bool loop, const std::string& prefsKey);
  // Adds a timer (the tavern's): false when it is already managed; otherwise it is loaded
  // and ticked by the offline time, whatever its updateOnLogin.
  bool AddExistingTimer(LanternTimer* timer);
  // Before cloud data replaces local data: forget every timer and go back to OFF.
  void StopSystem();
  // After cloud data was read: every timer takes its stored value again.
  void RefreshSystem();

  // The save timer's settings from data ("Data/SaveTimer"); the period defaults to 60 s.
  static LanternTimerConfiguration LoadSaveTimerConfiguration();

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  static void Checkpoint();
  bool IsManaged(const LanternTimer* t) const;
  bool started_ = false;  // the boot singleton started it
  // Timers the manager made itself; they live as long as it does.
  std::vector<std::unique_ptr<LanternTimer>> ownTimers_;
};

}  // namespace castra

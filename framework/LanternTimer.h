#pragma once
// A countdown or count-up timer that advances in unscaled time and may be stored in the
// preferences store under a key of its own, so that it keeps running while the game is
// closed (the time manager adds the offline time at start-up). One instance per asset for
// the whole run, shared by every scene that refers to it.
//
// A keyed timer is written back only once its stored value was read in this run: a
// checkpoint that comes before the timers were loaded (focus lost while the first scene
// loads, or no server time at all) must not replace the stored value by the unloaded one.
#include <string>

#include "engine/Object.h"
#include "framework/LanternSignal.h"
#include "framework/LanternTimerConfiguration.h"

namespace castra {

class LanternTimer : public engine::Object {
 public:
  LanternTimer() = default;
  explicit LanternTimer(LanternTimerConfiguration c) : configuration(c) {}

  LanternTimerConfiguration configuration;
  bool running = true;
  // Also advances by the offline time at start-up, and not before it.
  bool updateOnLogin = false;
  LanternSignal onFinish;  // a non-looping timer is at its end
  LanternSignal onLoop;    // a looping timer restarted

  float currentValue() const { return currentValue_; }
  void currentValue(float v) { currentValue_ = v; }
  const std::string& prefsKey() const { return prefsKey_; }
  // Stores the key and takes the value stored under it (0 when nothing is stored).
  void prefsKey(const std::string& key);
  // Sets the key without reading the store (a timer the time manager creates).
  void SetKeyOnly(const std::string& key) { prefsKey_ = key; }
  bool hasPlayerPrefs() const { return !prefsKey_.empty(); }
  bool finished() const;
  // Whether the stored value has been read in this run (or there is nothing to protect).
  bool loaded() const { return loaded_; }
  void MarkLoaded() { loaded_ = true; }

  // Loads the stored value; a timer never stored starts finished (a looping one restarts).
  void Init();
  void Tick(float delta);
  void CheckFinished();
  void Start() { running = true; }
  void Pause() { running = false; }
  void Restart();
  void Stop();
  // Stores the value under the key, once the stored value has been loaded in this run.
  void SaveTimerValue();
  // Takes the stored value again (after cloud data replaced the store).
  void Refresh();

 private:
  float StartValue() const { return configuration.countdown ? configuration.time : 0.0f; }
  void SetRunningFromValue();

  float currentValue_ = 0;
  std::string prefsKey_;
  bool loaded_ = false;
};

}  // namespace castra

#include "framework/LanternTimer.h"

#include <algorithm>

#include "engine/Prefs.h"

namespace castra {

void LanternTimer::prefsKey(const std::string& key) {
  prefsKey_ = key;
  currentValue_ = engine::Prefs::GetFloat(key, 0.0f);
  loaded_ = true;
}

bool LanternTimer::finished() const {
  return configuration.countdown ? currentValue_ <= 0 : currentValue_ >= configuration.time;
}

void LanternTimer::SetRunningFromValue() {
  running = configuration.countdown ? currentValue_ > 0 : currentValue_ < configuration.time;
}

void LanternTimer::Init() {
  if (hasPlayerPrefs() && engine::Prefs::HasKey(prefsKey_))
    currentValue_ = engine::Prefs::GetFloat(prefsKey_, 0.0f);
  else
    currentValue_ = configuration.countdown ? 0.0f : configuration.time;
  SetRunningFromValue();
  // A looping timer at its end starts its next round: left stopped, the save timer would
  // never checkpoint again once server time came.
  if (configuration.loop && finished()) Restart();
  loaded_ = true;
}

void LanternTimer::Tick(float delta) {
  if (!running) return;
  if (configuration.countdown)
    currentValue_ -= delta;
  else
    currentValue_ += delta;
  if (configuration.clamped) currentValue_ = std::clamp(currentValue_, 0.0f, std::max(0.0f, configuration.time));
  CheckFinished();
}

void LanternTimer::CheckFinished() {
  if (!finished()) return;
  if (configuration.loop) {
    // What lay beyond the end is dropped: one tick fires at most one loop.
    Restart();
    onLoop.Dispatch();
    return;
  }
  if (configuration.stopOnFinish) running = false;
  onFinish.Dispatch();
}

void LanternTimer::Restart() {
  currentValue_ = StartValue();
  running = true;
}

void LanternTimer::Stop() {
  currentValue_ = StartValue();
  running = false;
}

void LanternTimer::SaveTimerValue() {
  if (!hasPlayerPrefs() || !loaded_) return;
  engine::Prefs::SetFloat(prefsKey_, currentValue_);
}

void LanternTimer::Refresh() {
  if (!hasPlayerPrefs()) return;
  loaded_ = true;
  if (!engine::Prefs::HasKey(prefsKey_)) return;
  currentValue_ = engine::Prefs::GetFloat(prefsKey_, 0.0f);
  SetRunningFromValue();
}

}  // namespace castra

#pragma once
// A scriptable server time for tests: it answers when told to (with a time, a failure or a
// fix after a pause) and otherwise advances a known time with unscaled frame time, as the
// real one does. Register it under the interface type, as the boot singleton does:
//   LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(fake);
#include <vector>

#include "framework/ILanternEngineTimeRetriever.h"

namespace castra {

class FakeTimeRetriever : public ILanternEngineTimeRetriever {
 public:
  // Scripting.
  bool isEnabled = true;
  // When set (> 0), Initialize answers with this time at once.
  double answerOnInitialize = 0;
  // A valid answer: the time, INITIALIZED, onTimeRetrieved.
  void Answer(double unixSeconds);
  // A failed request: ERROR.
  void Fail();
  // A return from the background after `seconds`: the time moves on and onTimeFix fires.
  void Fix(float seconds);
  void SetPaused(bool p) { paused_ = p; }

  // What the game asked of it.
  int initializeCalls = 0;
  std::vector<bool> remoteActiveSeen;
  int requests = 0;

  void Initialize(LanternEngine* lanternEngine, const LanternEngineConfiguration& configuration, bool isDebugEnabled,
                  bool remoteActive) override;
  double lastTimeStamp() const override { return isEnabled ? time_ : -1; }
  bool IsPaused() const override { return paused_; }
  void TryRequestTime(bool overwrite, bool useFallback) override { ++requests; }
  void Update() override;

 private:
  double time_ = 0;
  bool paused_ = true;
};

}  // namespace castra

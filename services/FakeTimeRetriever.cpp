/*
 * Keeps a time that Answer sets, Fix moves forward and Update advances by frame time while the
 * status is INITIALIZED and the fake is enabled.
 */
#include "services/FakeTimeRetriever.h"

#include "engine/Time.h"

namespace castra {

void FakeTimeRetriever::Initialize(LanternEngine* engine, const LanternEngineConfiguration&, bool isDebugEnabled,
                                   bool remoteActive) {
  ++initializeCalls;
  remoteActiveSeen.push_back(remoteActive);
  (void)engine;
  debugEnabled = isDebugEnabled;
  SetStatus(ComponentStatus::INITIALIZING);
  if (answerOnInitialize > 0) Answer(answerOnInitialize);
}

void FakeTimeRetriever::Answer(double unixSeconds) {
  time_ = unixSeconds;
  // Time and status are set before the dispatch, so listeners can read both.
  SetStatus(ComponentStatus::INITIALIZED);
  onTimeRetrieved.Dispatch();
}

void FakeTimeRetriever::Fail() { SetStatus(ComponentStatus::ERROR); }

void FakeTimeRetriever::Fix(float seconds) {
  time_ += seconds;
  onTimeFix.Dispatch(seconds);
}

void FakeTimeRetriever::Update() {
  if (status() != ComponentStatus::INITIALIZED || !isEnabled) return;
  time_ += engine::Time::unscaledDeltaTime();
  // A pause set by a test lasts only until the next counted frame.
  paused_ = false;
}

}  // namespace castra

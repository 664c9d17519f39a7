#pragma once
// The registry self-test: fetches by type and by key, delegated, timed and live
// injections, each reporting through the engine log so that a run can be compared line
// by line with what the registry promises.
#include <vector>

#include "devtools/SelfTestValues.h"
#include "engine/Component.h"

namespace castra {

class InjectorDependency1;

class RunTests : public engine::Component {
 public:
  bool testUpdate = false;
  // The lines a healthy registry gives before the first frame.
  static std::vector<std::string> ExpectedStartLines();
  // The two lines of the timed values, once a second has passed.
  static std::vector<std::string> ExpectedTimedLines();

  void Start() override;
  void Update() override;

 private:
  void OnDependency(InjectorDependency1* d);
  void OnTestArray(std::vector<int>* array);
  void OnTimedValue(TimedTestValue* value);
  void OnLiveFirst(LiveReferenceTestValue* value);
  void OnLive(LiveReferenceTestValue* value);
  bool timedDone_ = false;
};

}  // namespace castra

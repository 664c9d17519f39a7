#pragma once
// The registry self-test's dependency: registers itself and a fixed int array before its
// first frame, and each frame a new float holder and a live float array of the game time.
#include <memory>
#include <vector>

#include "devtools/SelfTestValues.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace castra {

class InjectorDependency1 : public engine::Component {
 public:
  float piTest = 3.14f;
  engine::Color colorTest{1, 0, 0, 1};

  void Start() override;
  void Update() override;
};

}  // namespace castra

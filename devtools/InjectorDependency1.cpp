#include "devtools/InjectorDependency1.h"

#include "engine/Time.h"
#include "framework/LanternInjector.h"

namespace castra {

namespace {
// The registry keeps these after the scene has gone, so they live as long as the process.
std::vector<int>& TestArray() {
  static std::vector<int> array{1, 2, 3};
  return array;
}
std::unique_ptr<FloatHolder>& LiveHolder() {
  static std::unique_ptr<FloatHolder> holder;
  return holder;
}
std::unique_ptr<std::vector<float>>& LiveArray() {
  static std::unique_ptr<std::vector<float>> array;
  return array;
}
}  // namespace

void InjectorDependency1::Start() {
  auto& inj = LanternInjector::the();
  inj.SetObject(this);
  inj.SetObject("TestArray", &TestArray());
}

void InjectorDependency1::Update() {
  auto& inj = LanternInjector::the();
  const float t = engine::Time::time();
  // Registered before the old value is freed, so the registry never names a freed one.
  auto holder = std::make_unique<FloatHolder>(t);
  inj.SetObject(holder.get());
  LiveHolder().swap(holder);
  auto array = std::make_unique<std::vector<float>>(std::vector<float>{t, 2 * t, 3 * t});
  inj.SetObject("TestArrayLive", array.get());
  LiveArray().swap(array);
}

}  // namespace castra

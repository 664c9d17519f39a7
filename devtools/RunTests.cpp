/*
 * Runs the registry through a fixed script and logs the results in the order that
 * ExpectedStartLines and ExpectedTimedLines spell out. Start covers direct fetches, delegated
 * requests and live references; Update supplies the timed values later, for the two requests that
 * Start leaves waiting. The dependency, its int array and the test asset must be registered before
 * Start runs, or the log differs from the expected lines.
 */
#include "devtools/RunTests.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <sstream>

#include "devtools/InjectorDependency1.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/LanternInjector.h"

namespace castra {

namespace {
// Six significant digits in %g turn the float 3.14f back into "3.14", which kDependencyLine relies
// on.
std::string DependencyLine(const InjectorDependency1& d) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%g RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(d.piTest),
                static_cast<double>(d.colorTest.r), static_cast<double>(d.colorTest.g),
                static_cast<double>(d.colorTest.b), static_cast<double>(d.colorTest.a));
  return buffer;
}
template <class T>
std::string ArrayLine(const std::vector<T>& v) {
  std::ostringstream out;
  out << "[";
  for (size_t i = 0; i < v.size(); ++i) out << (i ? ", " : "") << v[i];
  out << "]";
  return out.str();
}
// Values the registry keeps after the scene: they live as long as the process.
template <class T>
T* Keep() {
  // A deque does not move its elements when one is added at the end, so pointers handed out
  // earlier stay valid; a vector could move them. Each type T has its own deque.
  static std::deque<T> kept;
  return &kept.emplace_back();
}
const std::string kDependencyLine = "3.14 RGBA(1.000, 0.000, 0.000, 1.000)";
const std::string kLive = LiveReferenceTestValue{}.stringValue;
}  // namespace

std::vector<std::string> RunTests::ExpectedStartLines() {
  return {kDependencyLine,
          "Injecting test scriptable objects",
          "Registry self-test asset",
          "Registry self-test asset",
          "Testing delegated injection",
          kDependencyLine,
          "[1, 2, 3] 1",
          "Testing live reference injection",
          "This is called only the first time: " + kLive,
          kLive,
          kLive,
          kLive,
          "Testing live reference injection all removal",
          "No logs should be done between this two lines"};
}

std::vector<std::string> RunTests::ExpectedTimedLines() {
  const std::string t = TimedTestValue{}.stringValue;
  return {t, t};
}

void RunTests::Start() {
  auto& inj = LanternInjector::the();
  if (auto* d = inj.InjectInstance<InjectorDependency1>())
    engine::Log::Info(DependencyLine(*d));
  else
    engine::Log::Info("Injection error");
  engine::Log::Info("Injecting test scriptable objects");
  auto* byType = inj.InjectInstance<InjectedScriptableObject>();
  auto* byKey = inj.InjectInstance<InjectedScriptableObject>("TestScriptableObject");
  engine::Log::Info(byType ? byType->testString : "Injection error");
  engine::Log::Info(byKey ? byKey->testString : "Injection error");

  engine::Log::Info("Testing delegated injection");
  inj.TryOrDelegateInjection<InjectorDependency1>(this, &RunTests::OnDependency);
  inj.TryOrDelegateInjection<std::vector<int>>("TestArray", this, &RunTests::OnTestArray);
  // Nothing has registered a timed value yet, so these two wait, one by type and one by key, and
  // add no line to the expected start lines.
  inj.TryOrDelegateInjection<TimedTestValue>(this, &RunTests::OnTimedValue);
  inj.TryOrDelegateInjection<TimedTestValue>("TimedTestValue", this, &RunTests::OnTimedValue);

  engine::Log::Info("Testing live reference injection");
  inj.TryOrDelegateInjection<LiveReferenceTestValue>(this, &RunTests::OnLiveFirst);
  inj.LiveReferenceDelegation<LiveReferenceTestValue>(this, &RunTests::OnLive);
  // The first value should reach both callbacks and the next two just OnLive: one "first time"
  // line, then three plain ones.
  for (int i = 0; i < 3; ++i) inj.SetObject(Keep<LiveReferenceTestValue>());

  engine::Log::Info("Testing live reference injection all removal");
  inj.RemoveAllLiveDelegation<LiveReferenceTestValue>();
  // This value comes after the removal, so a line between the two messages around it means that a
  // live callback survived.
  inj.SetObject(Keep<LiveReferenceTestValue>());
  engine::Log::Info("No logs should be done between this two lines");
}

void RunTests::Update() {
  auto& inj = LanternInjector::the();
  if (testUpdate) {
    auto* holder = inj.InjectInstance<FloatHolder>();
    auto* array = inj.InjectInstance<std::vector<float>>("TestArrayLive");
    if (holder && array) {
      engine::Log::Info(std::to_string(holder->value) + " " + ArrayLine(*array));
    } else {
      engine::Log::Info("Injection error");
    }
  }
  // Waits for game time to pass one second and acts once. A value already in the registry, which
  // outlives the scene, also holds it back.
  if (!timedDone_ && engine::Time::time() > 1.0f && !inj.HasInstance<TimedTestValue>()) {
    timedDone_ = true;
    inj.SetObject(Keep<TimedTestValue>());
    // The request by key is separate from the one by type, so both registrations are needed for
    // the two expected lines.
    inj.SetObject("TimedTestValue", Keep<TimedTestValue>());
  }
}

void RunTests::OnDependency(InjectorDependency1* d) { engine::Log::Info(d ? DependencyLine(*d) : "Injection error"); }

void RunTests::OnTestArray(std::vector<int>* array) {
  if (!array || array->empty()) {
    engine::Log::Info("Injection error");
    return;
  }
  engine::Log::Info(ArrayLine(*array) + " " + std::to_string(array->front()));
}

void RunTests::OnTimedValue(TimedTestValue* value) { engine::Log::Info(value ? value->stringValue : "Injection error"); }

void RunTests::OnLiveFirst(LiveReferenceTestValue* value) {
  if (value) engine::Log::Info("This is called only the first time: " + value->stringValue);
}

void RunTests::OnLive(LiveReferenceTestValue* value) {
  if (value) engine::Log::Info(value->stringValue);
}

}  // namespace castra

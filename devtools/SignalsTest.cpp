/*
 * Exercises a LanternSignal and logs a sequence that ExpectedLines spells out for comparison.
 * Start gives a local signal a permanent, a counted and a single callback, dispatches three times,
 * removes the permanent one and dispatches again. The callbacks and ExpectedLines share the same
 * text constants, so a reworded text stays in step.
 */
#include "devtools/SignalsTest.h"

#include "engine/Log.h"

namespace castra {

namespace {
const std::string kPermanent = "This event is called every time the signal is dispatched";
const std::string kTwice = "This event is called twice and then removed";
const std::string kOnce = "This event is called only once and then remove on a signal dispatch";
}  // namespace

std::vector<std::string> SignalsTest::ExpectedLines() {
  return {"-- Starting Test --", "-- Dispatch --", kPermanent, kTwice, kOnce, "-- Dispatch --", kPermanent, kTwice,
          "-- Dispatch --", kPermanent, "-- Removing infinite callback --", "-- Dispatch --", "-- Test end --"};
}

void SignalsTest::Start() {
  LanternSignal signal;
  signal.AddCallback(this, &SignalsTest::Permanent);
  signal.AddCountedCallback(this, &SignalsTest::Twice, 2);
  signal.AddSingleCallback(this, &SignalsTest::Once);
  engine::Log::Info("-- Starting Test --");
  // The rounds should log three, two and one callback lines, as the single callback goes after the
  // first and the counted one after the second.
  for (int i = 0; i < 3; ++i) {
    engine::Log::Info("-- Dispatch --");
    signal.Dispatch();
  }
  engine::Log::Info("-- Removing infinite callback --");
  // A new callback for the same object and operation is equal to the one added.
  signal.RemoveCallback(this, &SignalsTest::Permanent);
  engine::Log::Info("-- Dispatch --");
  signal.Dispatch();
  engine::Log::Info("-- Test end --");
}

void SignalsTest::Permanent() { engine::Log::Info(kPermanent); }
void SignalsTest::Twice() { engine::Log::Info(kTwice); }
void SignalsTest::Once() { engine::Log::Info(kOnce); }

}  // namespace castra

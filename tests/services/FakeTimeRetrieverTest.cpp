/*
 * Drives the timer manager with a time source whose answers the test scripts. The manager and the
 * fake share one object and meet through the injector, where the fake is registered under the
 * retriever interface.
 */
#include "services/FakeTimeRetriever.h"

#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeManager.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class FakeTime : public test::TestWorld {
 protected:
  FakeTime() {
    LanternInjector::the().Reset();
    engine::GameObject* go = world.CreateObject("LanternEngine");
    fake = go->AddComponent<FakeTimeRetriever>();
    manager = go->AddComponent<LanternTimeManager>();
    LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(fake);
    LanternInjector::the().SetObject(manager);
  }
  ~FakeTime() override { LanternInjector::the().Reset(); }
  FakeTimeRetriever* fake = nullptr;
  LanternTimeManager* manager = nullptr;
};

TEST_F(FakeTime, ScriptedAnswersDriveTheTimerManager) {
  manager->Initialize(nullptr, false);
  engine::Prefs::SetFloat("mission", 100);
  LanternTimer* t = manager->CreateNewTimer(100, 100, true, false, "mission");
  t->configuration.countdown = true;
  t->updateOnLogin = true;
  Run(5);
  EXPECT_FLOAT_EQ(t->currentValue(), 100);  // waits for the offline time
  EXPECT_TRUE(fake->IsPaused());
  // Until this answer the timer stands still; afterwards the clock advances with the frames.
  fake->Answer(1767225600.0);
  EXPECT_EQ(manager->status(), ComponentStatus::INITIALIZED);
  Step(0.5f);
  EXPECT_DOUBLE_EQ(fake->lastTimeStamp(), 1767225600.5);
  EXPECT_FALSE(fake->IsPaused());
  fake->Fix(20);
  // 100 less the 0.5 s step less the 20 s fix.
  EXPECT_NEAR(t->currentValue(), 79.5f, 1e-3);
  fake->isEnabled = false;
  // A disabled source reports -1 in place of a time.
  EXPECT_EQ(fake->lastTimeStamp(), -1);
}

}  // namespace
}  // namespace castra

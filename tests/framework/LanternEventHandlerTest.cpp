/*
 * Checks that the event hub sends one gameStarted event, filled from the player state, when the
 * main scene first starts. A hub looks up analytics through the injector as it is created, so
 * MakeAnalytics must come before MakeHub. Dispatching the static mainSceneStart signal then asks
 * the provider for the state and sends the event. Signal, provider and injector outlive a single
 * test, so the fixture clears them on both sides.
 */
#include "framework/LanternEventHandler.h"

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "framework/LanternInjector.h"
#include "RecordingAnalytics.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class EventHub : public test::TestWorld {
 protected:
  EventHub() {
    LanternInjector::the().Reset();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
    // The provider reads state at the time of the call, so a test can change it beforehand. It
    // captures the fixture, which is why the destructor has to take it away again.
    LanternEventHandler::SetPlayerStateProvider([this] { return state; });
  }
  ~EventHub() override {
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
    LanternEventHandler::SetPlayerStateProvider(nullptr);
    LanternInjector::the().Reset();
  }
  test::RecordingAnalytics* MakeAnalytics() {
    auto* a = world.CreateObject("analytics")->AddComponent<test::RecordingAnalytics>();
    LanternInjector::the().SetObject<IAnalytics>(a);
    return a;
  }
  LanternEventHandler* MakeHub() { return world.CreateObject("hub")->AddComponent<LanternEventHandler>(); }

  LanternEventHandler::PlayerState state{12345678.0f, 40, 17, 3, 2};
};

TEST_F(EventHub, RegistersItselfAndSendsGameStartedOnceAtTheFirstMainSceneStart) {
  auto* analytics = MakeAnalytics();
  auto* hub = MakeHub();
  EXPECT_EQ(LanternInjector::the().InjectInstance<LanternEventHandler>(), hub);
  EXPECT_TRUE(analytics->events.empty());

  LanternEventHandler::mainSceneStart.Dispatch();
  LanternEventHandler::mainSceneStart.Dispatch();
  // Two dispatches, one event: later scene starts send nothing. The assert also guards the
  // indexing below.
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].name, "gameStarted");
  // The parameters are compared in order. The money has eight digits and is cut to seven
  // significant ones, so 12345678 appears in exponent form.
  EXPECT_EQ(analytics->events[0].params, (IAnalytics::Params{{"playerSoft", "1.234568E+07"},
                                                             {"playerHard", "40"},
                                                             {"currentWave", "17"},
                                                             {"conqueredCities", "3"},
                                                             {"bankLevel", "2"}}));
}

TEST_F(EventHub, MoneyUsesTheDeviceCulture) {
  engine::Device::Info().culture = "de-DE";
  state.money = 1500.5f;
  EXPECT_EQ(LanternEventHandler::GameStartedParams(state)[0].second, "1500,5");
}

TEST_F(EventHub, StillSendsWhenTheHubIsGoneBeforeTheMainSceneStarts) {
  auto* analytics = MakeAnalytics();
  auto* hub = MakeHub();
  // The sending must not depend on the hub still being alive; the analytics component found
  // earlier is enough.
  world.DestroyImmediate(hub->gameObject());
  LanternEventHandler::mainSceneStart.Dispatch();
  EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(EventHub, MissingAnalyticsOrStateIsLoggedNotSent) {
  MakeHub();  // no analytics registered yet: looked up at creation, so none
  auto* analytics = MakeAnalytics();
  LanternEventHandler::mainSceneStart.Dispatch();
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_TRUE(log.Contains("no analytics service"));

  LanternEventHandler::SetPlayerStateProvider(nullptr);
  // This hub does find the analytics registered above, so the missing provider alone is what stops
  // the event.
  MakeHub();
  LanternEventHandler::mainSceneStart.Dispatch();
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_TRUE(log.Contains("no player state provider"));
}

}  // namespace
}  // namespace castra

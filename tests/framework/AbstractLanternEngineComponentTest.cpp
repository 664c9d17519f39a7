/*
 * Checks how a service component reports its loading state: every status write reaches the
 * listeners, the finished states count as done, and waiting past the limit becomes a time-out
 * unless the component forbids it. The fixture creates one service in the test world, and each
 * test drives it through SetStatus or CheckStatusTimedout. A test that inspects heard must call
 * Listen first, because only writes made after that are recorded.
 */
#include "framework/AbstractLanternEngineComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace castra {
namespace {

class SomeService : public AbstractLanternEngineComponent {};

class ServiceComponent : public test::TestWorld {
 protected:
  // Relies on world being a member of the base class, which is constructed before this initializer
  // runs.
  SomeService* service = world.CreateObject("svc")->AddComponent<SomeService>();
  std::vector<ComponentStatus> heard;
  void Listen() {
    service->onStatusChange.AddCallback([this](ComponentStatus s) { heard.push_back(s); });
  }
};

TEST_F(ServiceComponent, EveryStatusWriteIsAnnounced) {
  Listen();
  EXPECT_EQ(service->status(), ComponentStatus::OFF);
  service->SetStatus(ComponentStatus::INITIALIZING);
  // Writing the same status again must be announced too; there is no filtering of unchanged
  // values.
  service->SetStatus(ComponentStatus::INITIALIZING);
  service->SetStatus(ComponentStatus::INITIALIZED);
  EXPECT_EQ(heard, (std::vector<ComponentStatus>{ComponentStatus::INITIALIZING, ComponentStatus::INITIALIZING,
                                                 ComponentStatus::INITIALIZED}));
}

TEST_F(ServiceComponent, DoneLoadingOnlyWhenFinished) {
  struct Case {
    ComponentStatus status;
    bool done;
  };
  // Failure and time-out count as done, so whoever waits for loading is not held up by a service
  // that will not succeed.
  for (Case c : {Case{ComponentStatus::OFF, false}, Case{ComponentStatus::INITIALIZING, false},
                 Case{ComponentStatus::INITIALIZED, true}, Case{ComponentStatus::ERROR, true},
                 Case{ComponentStatus::TIME_OUT, true}}) {
    service->SetStatus(c.status);
    EXPECT_EQ(service->GetComponentDoneLoading(), c.done) << ToString(c.status);
  }
}

TEST_F(ServiceComponent, TimeOutOnlyPastTheLimitAndWhenAllowed) {
  Listen();
  service->SetStatus(ComponentStatus::INITIALIZING);
  // Exactly at the limit is still in time; only 10.01 against 10 goes over.
  service->CheckStatusTimedout(10.0f, 10.0f);
  EXPECT_EQ(service->status(), ComponentStatus::INITIALIZING);
  service->CheckStatusTimedout(10.01f, 10.0f);
  EXPECT_EQ(service->status(), ComponentStatus::TIME_OUT);
  EXPECT_EQ(heard.back(), ComponentStatus::TIME_OUT);

  // A late answer still moves it on.
  service->SetStatus(ComponentStatus::INITIALIZED);
  EXPECT_EQ(service->status(), ComponentStatus::INITIALIZED);

  service->canBeTimedout = false;
  service->SetStatus(ComponentStatus::INITIALIZING);
  service->CheckStatusTimedout(1e9f, 10.0f);
  EXPECT_EQ(service->status(), ComponentStatus::INITIALIZING);
}

}  // namespace
}  // namespace castra

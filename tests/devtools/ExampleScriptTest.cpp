// The services demo: rows in their status colours, and the cloud buttons acting again once
// the cloud operation has ended.
#include <gtest/gtest.h>

#include "devtools/ExampleScript.h"
#include "framework/LanternInjector.h"
#include "services/CloudStatus.h"
#include "state/ILanternEngine.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

class CloudEngine : public engine::Component, public ILanternEngine {
 public:
  void AutoSave() override {}
  bool IsVideoRewardLoaded() override { return false; }
  bool ShowMediationInterstitial() override { return false; }
  void SubmitToLeaderboard(long long, int) override {}
  void CloudSaveGame(const std::string&) override {
    ++saves;
    status = CloudStatus::SAVING;
  }
  void CloudLoadGame() override {
    ++loads;
    status = CloudStatus::LOADING;
  }
  CloudStatus GetCloudStatus() const override { return status; }
  CloudStatus status = CloudStatus::SUCCESS;
  int saves = 0, loads = 0;
};

class ExampleScriptTest : public test::TestWorld {
 protected:
  ExampleScriptTest() { LanternInjector::the().Reset(); }
  ~ExampleScriptTest() override { LanternInjector::the().Reset(); }
};

TEST_F(ExampleScriptTest, TheCloudButtonsActAgainOnceTheOperationEnds) {
  auto* cloud = world.CreateObject("Engine")->AddComponent<CloudEngine>();
  LanternInjector::the().SetObject<ILanternEngine>(cloud);
  ExampleScript* demo = ExampleScript::Create();
  Step();
  EXPECT_EQ(demo->textCloudStatus->text, "CLOUD IDLE");
  EXPECT_EQ(demo->textVideoRewardStatus->text, "VIDEO NOT PLAYING");
  // Without services every row is off, in the off colour.
  EXPECT_EQ(demo->statusTexts[ExampleScript::Analytics]->text, "OFF");
  EXPECT_EQ(demo->statusTexts[ExampleScript::Analytics]->color, demo->colorOFF);

  demo->CloudSave();
  demo->CloudLoad();  // still saving: ignored
  Step();
  EXPECT_EQ(cloud->saves, 1);
  EXPECT_EQ(cloud->loads, 0);
  EXPECT_TRUE(demo->isWaitingForCloud);
  cloud->status = CloudStatus::ERROR;  // the save ended, badly
  Step();
  EXPECT_FALSE(demo->isWaitingForCloud);
  demo->CloudLoad();
  EXPECT_EQ(cloud->loads, 1);
}

}  // namespace
}  // namespace castra

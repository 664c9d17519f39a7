#include <functional>
#include <limits>
#include <string>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "map/VictoriesUI.h"
#include "ui/UIController.h"
#include "state/BalancePrefsController.h"
#include "game/FlowFixture.h"
#include "map/OfferPacksManager.h"
#include "services/FakeTimeRetriever.h"

namespace castra {
namespace {

class MainControllerRewardsTest : public test::FlowTest {
 protected:
  MainControllerRewardsTest() {
    LanternEventHandler::onMoneyGained.AddCallback([this](float v) { moneySignals.push_back(v); });
  }
  ~MainControllerRewardsTest() override { LanternEventHandler::onMoneyGained.RemoveAllCallbacks(); }
  std::vector<float> moneySignals;
};

TEST_F(MainControllerRewardsTest, KillsPayOnTheHomeScreensOnlyAndAreAlwaysAnnounced) {
  struct Row {
    WorldScreen screen;
    float income, exp;
    float money, wave, expGained;
  };
  const Row rows[] = {
      {WorldScreen::UpgradeStarted, 12.5f, 3.0f, 12.5f, 12.5f, 3.0f},
      {WorldScreen::Upgrade, 4.0f, 1.0f, 4.0f, 4.0f, 1.0f},  // a tower's late kill after the outcome
      {WorldScreen::AttackStarted, 12.5f, 3.0f, 0, 0, 0},
      {WorldScreen::DefendStarted, 12.5f, 3.0f, 0, 0, 0},
      {WorldScreen::Attack, 12.5f, 3.0f, 0, 0, 0},
  };
  MainController* main = LoadMainScene();
  for (const Row& r : rows) {
    kills = 0;
    moneySignals.clear();
    PlayerPrefsController::playerMoney(100);
    moneySignals.clear();
    PlayerPrefsController::playerExp = 0;
    main->waveAccumulatedMoney = main->waveAccumulatedExp = 0;
    main->ChangeScreen(r.screen, false);
    main->KilledEnemy(r.income, r.exp);
    EXPECT_EQ(kills, 1) << ToString(r.screen);
    EXPECT_EQ(PlayerPrefsController::playerMoney(), 100 + r.money) << ToString(r.screen);
    EXPECT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney), 100 + r.money) << ToString(r.screen);
    EXPECT_EQ(main->waveAccumulatedMoney, r.wave);
    EXPECT_EQ(PlayerPrefsController::playerExp, r.expGained);
    EXPECT_EQ(main->waveAccumulatedExp, r.expGained);
    EXPECT_EQ(moneySignals, r.money > 0 ? std::vector<float>{r.money} : std::vector<float>{});
  }
}

TEST_F(MainControllerRewardsTest, ExperienceRaisesOneLevelAtMostAndStopsAtTheMaximum) {
  MainController* main = LoadMainScene();
  main->ChangeScreen(WorldScreen::UpgradeStarted, false);
  const auto& t = BalancePrefsController::player_Exp_Levels;
  ASSERT_GT(t.size(), 3u);
  PlayerPrefsController::playerLevel = 1;
  PlayerPrefsController::playerExp = 0;
  PlayerPrefsController::playerExpPoints(0);

  // Just short of the threshold: no level.
  main->KilledEnemy(0, static_cast<float>(t[1]) - 1);
  EXPECT_EQ(PlayerPrefsController::playerLevel, 1);
  // One kill worth two levels: one level, the surplus is lost.
  main->KilledEnemy(0, static_cast<float>(t[1] + t[2]) * 2);
  EXPECT_EQ(PlayerPrefsController::playerLevel, 2);
  EXPECT_EQ(PlayerPrefsController::playerExp, 0.0f);
  EXPECT_EQ(PlayerPrefsController::playerExpPoints(), 3);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerLevel), 2);
  EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerExpPoints), 3);
  auto ups = analytics->Named("custom", "levelUp");
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].params, (IAnalytics::Params{{"playerLevel", "2"}, {"currentWave", "1"}}));
  // Experience exactly at the threshold is enough, in one kill or in several.
  main->KilledEnemy(0, static_cast<float>(t[2]));
  EXPECT_EQ(PlayerPrefsController::playerLevel, 3);
  main->KilledEnemy(0, static_cast<float>(t[3]) - 5);
  main->KilledEnemy(0, 5);
  EXPECT_EQ(PlayerPrefsController::playerLevel, 4);
  EXPECT_EQ(analytics->Named("custom", "levelUp").size(), 3u);

  // At the maximum level experience no longer accumulates.
  PlayerPrefsController::playerLevel = BalancePrefsController::experience_Max_Level;
  main->waveAccumulatedExp = 0;
  main->KilledEnemy(5, 1e6f);
  EXPECT_EQ(PlayerPrefsController::playerExp, 0.0f);
  EXPECT_EQ(PlayerPrefsController::playerLevel, BalancePrefsController::experience_Max_Level);
  EXPECT_EQ(main->waveAccumulatedExp, 0.0f);
}

TEST_F(MainControllerRewardsTest, AKillReportingANumberThatIsNotOnePaysNothingAndKeepsTheMoney) {
  MainController* main = LoadMainScene();
  main->ChangeScreen(WorldScreen::UpgradeStarted, false);
  PlayerPrefsController::playerMoney(40);
  main->KilledEnemy(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefsController::playerMoney(), 40.0f);
  EXPECT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney), 40.0f);
  EXPECT_TRUE(std::isfinite(PlayerPrefsController::playerExp));
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(log.Contains("not a number"));
}

// --- Prompts ----------------------------------------------------------------------------

class PromptTest : public MainControllerRewardsTest {
 protected:
  // Ends a home wave won or lost through its own path, at `wave`.
  void EndWave(bool won, int wave) {
    PlayerPrefsController::playerWave(wave);
    main()->ChangeScreen(WorldScreen::UpgradeStarted, false);
    if (won) {
      main()->WinWave();
      PlayerPrefsController::playerWave(wave);
    } else {
      main()->LoseWave();
    }
  }
  bool VideoPromptOpen() const { return main()->offerObject.get() != nullptr; }
};

TEST_F(PromptTest, MoneyForVideoNeedsFourCreditsWaveTenTheTutorialAndAVideo) {
  ConfigPrefsController::rateProbability = 0;  // no rate prompt in the way
  LoadMainScene();
  engineFacade->videoLoaded = true;
  // Credits earned before wave 10 count, but nothing opens before it.
  EndWave(false, 5);  // 2
  EndWave(true, 5);   // 3
  EndWave(true, 8);   // 4, and the wave is 9 now
  EXPECT_FALSE(VideoPromptOpen());
  EXPECT_EQ(ConfigPrefsController::adsVideoCounter, 4);
  EndWave(true, 9);  // 5, at wave 10: due and loaded
  ASSERT_TRUE(VideoPromptOpen());
  EXPECT_EQ(main()->offerObject->name(), "CanvasMoneyForVideo");
  EXPECT_EQ(ConfigPrefsController::adsVideoCounter, 0);
  // The next wave end destroys it; three more credits are not enough.
  EndWave(true, 10);
  EndWave(false, 10);
  Step();
  EXPECT_FALSE(VideoPromptOpen());
  EXPECT_EQ(ConfigPrefsController::adsVideoCounter, 3);
  // Due but no video: the counter keeps its credit.
  engineFacade->videoLoaded = false;
  EndWave(true, 10);
  EXPECT_FALSE(VideoPromptOpen());
  EXPECT_EQ(ConfigPrefsController::adsVideoCounter, 4);
  // Not before the tutorial is done.
  engineFacade->videoLoaded = true;
  PlayerPrefsController::tutorialSteps[27] = false;
  main()->ShowOfferVideo();
  EXPECT_FALSE(VideoPromptOpen());
  PlayerPrefsController::tutorialSteps[27] = true;
  main()->ShowOfferVideo();
  EXPECT_TRUE(VideoPromptOpen());
}

TEST_F(PromptTest, TheRatePromptIsDrawnOnlyWhenNoVideoPromptOpenedAndNeedsSharingAndWave23) {
  LoadMainScene();
  ConfigPrefsController::rateProbability = 1;  // every draw is below
  PlayerPrefsController::playerWave(30);
  main()->ChangeScreen(WorldScreen::Upgrade, false);
  main()->ShowOfferVideo();
  EXPECT_EQ(main()->rateObject.get(), nullptr);  // no sharing component
  AddSocial();
  main()->ShowOfferVideo();
  ASSERT_NE(main()->rateObject.get(), nullptr);
  EXPECT_EQ(main()->rateObject->name(), "CanvasMoneyForRate");

  PlayerPrefsController::playerWave(22);
  main()->ShowOfferVideo();
  Step();
  EXPECT_EQ(main()->rateObject.get(), nullptr);  // the old one went, none below wave 23

  // A video prompt that opens leaves the random source untouched: no rate draw.
  PlayerPrefsController::playerWave(30);
  engineFacade->videoLoaded = true;
  ConfigPrefsController::adsVideoCounter = 4;
  const engine::Random before = world.random();
  main()->ShowOfferVideo();
  EXPECT_TRUE(VideoPromptOpen());
  engine::Random copy = before;
  EXPECT_EQ(world.random().Value(), copy.Value());
  // A rated game never sees the prompt.
  engine::Prefs::SetInt(keys::kRatedGame, 1);
  main()->DestroyOffer();
  Step();
  main()->ShowOfferVideo();
  EXPECT_EQ(main()->rateObject.get(), nullptr);
}

TEST_F(PromptTest, InterstitialsFollowTheAdModelAndSkipVipPlayers) {
  using C = ConfigPrefsController;
  C::rateProbability = 0;
  LoadMainScene();
  PlayerPrefsController::gameAdModel = AdModel::Android;
  for (int i = 0; i < 3; ++i) EndWave(true, 8);
  EXPECT_EQ(engineFacade->interstitials, 0);
  EndWave(true, 8);  // the fourth battle since the last one
  EXPECT_EQ(engineFacade->interstitials, 1);
  EXPECT_EQ(analytics->source, CurrentVideoSource::Waves);
  auto asked = analytics->Named("broadcast", "\tAds_Interstitial_Request");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].params, (IAnalytics::Params{{"Source", "Waves"}}));
  // Below wave 7 nothing is asked, whatever the counter says.
  C::adsInterstitialCounter = 10;
  EndWave(true, 5);
  EXPECT_EQ(engineFacade->interstitials, 1);
  // A VIP player is never shown one.
  engine::Prefs::SetInt(keys::kVipUser, 1);
  EndWave(true, 8);
  EXPECT_EQ(engineFacade->interstitials, 1);
  engine::Prefs::SetInt(keys::kVipUser, 0);

  // IOS: a countdown at 1 reaches 0 at this wave's end and the interstitial comes at once.
  PlayerPrefsController::gameAdModel = AdModel::IOS;
  PlayerPrefsController::iOSModelShowInterstitial(2);
  EndWave(true, 8);
  EXPECT_EQ(engineFacade->interstitials, 1);
  EndWave(true, 8);
  EXPECT_EQ(engineFacade->interstitials, 2);
  // Other ad models never show one.
  PlayerPrefsController::gameAdModel = AdModel::NoAds;
  C::adsInterstitialCounter = 100;
  EndWave(false, 8);
  EXPECT_EQ(engineFacade->interstitials, 2);
}

TEST_F(PromptTest, DamageForVideoNeedsThreeLostWavesSinceTheLastWin) {
  ConfigPrefsController::rateProbability = 0;
  LoadMainScene();
  engineFacade->videoLoaded = true;
  int opened = 0;
  auto nextWaveButton = [&] {
    main()->ChangeScreen(WorldScreen::UpgradeStarted, false);
    main()->ShowWaveOffer();
    if (engine::GameObject* w = world.Find("CanvasDamageForVideo")) {
      ++opened;
      engine::DestroyImmediate(w);
    }
  };
  EndWave(false, 12);
  EndWave(false, 12);
  nextWaveButton();
  EXPECT_EQ(opened, 0);
  EndWave(true, 12);  // a win resets the count
  EndWave(false, 12);
  EndWave(false, 12);
  nextWaveButton();
  EXPECT_EQ(opened, 0);
  EndWave(false, 12);
  nextWaveButton();
  EXPECT_EQ(opened, 1);
  // Invasions and defences do not count.
  ConfigPrefsController::adsVideoDamageCounter = 2;
  main()->ChangeScreen(WorldScreen::AttackStarted, false);
  main()->LoseInvasion();
  nextWaveButton();
  EXPECT_EQ(opened, 1);
}

TEST_F(PromptTest, PromptsHideAndShowAgainOnTheHomeScreenOnly) {
  LoadMainScene();
  engineFacade->videoLoaded = true;
  ConfigPrefsController::adsVideoCounter = 10;
  PlayerPrefsController::playerWave(12);
  main()->ChangeScreen(WorldScreen::Upgrade, false);
  main()->ShowOfferVideo();
  ASSERT_TRUE(VideoPromptOpen());
  main()->HideOffer();
  EXPECT_FALSE(main()->offerObject->activeSelf());
  main()->ChangeScreen(WorldScreen::Attack, false);
  main()->ShowOffer();
  EXPECT_FALSE(main()->offerObject->activeSelf());
  main()->ChangeScreen(WorldScreen::Upgrade, false);
  main()->ShowOffer();
  EXPECT_TRUE(main()->offerObject->activeSelf());
  // A wave start destroys it.
  main()->StartWave(WorldScreen::Upgrade);
  Step();
  EXPECT_FALSE(VideoPromptOpen());
}

// The offer-pack popup keeps its own rules on every screen, and the rate prompt's draw is
// made even when the popup then keeps the prompt away.
TEST_F(PromptTest, ThePopupComesBackOnASetUpScreenAndTheRateDrawIsMadeUnderIt) {
  engine::GameObject* services = world.CreateObject("Time");
  services->SetDontDestroyOnLoad(true);
  auto* time = services->AddComponent<FakeTimeRetriever>();
  LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(time);
  time->Answer(1e6);
  engine::Prefs::SetInt(OfferPacksManager::WAVES_BETWEEN_OFFERS_KEY, 0);
  LoadMainScene();
  PlayerPrefsController::playerWave(std::max(ConfigPrefsController::offerPackMinWave, 30));
  auto* offers = LanternInjector::the().InjectInstance<OfferPacksManager>();
  ASSERT_NE(offers, nullptr);
  main()->ChangeScreen(WorldScreen::Attack, false);
  offers->HidePopup();
  main()->ShowOffer();
  EXPECT_TRUE(offers->IsShowing());

  main()->ChangeScreen(WorldScreen::Upgrade, false);
  AddSocial();
  ConfigPrefsController::rateProbability = 1;
  engine::Random copy = world.random();
  main()->ShowOfferVideo();
  EXPECT_TRUE(offers->IsShowing());
  EXPECT_EQ(main()->rateObject.get(), nullptr);
  copy.Value();
  EXPECT_EQ(world.random().Value(), copy.Value());  // one draw went to the prompt
  LanternInjector::the().RemoveObject<ILanternEngineTimeRetriever>();
}

// Stored values at the top of the int range (a damaged save, a cloud copy) hold there or
// are brought back where they are read, never wrapped: the wall's shown level, a colony's
// income, the victory track's gems.
TEST_F(MainControllerRewardsTest, CountersAtTheTopOfTheIntRangeNeverWrap) {
  using C = ConfigPrefsController;
  using P = PlayerPrefsController;
  static constexpr int kMax = std::numeric_limits<int>::max();
  const std::string max = std::to_string(kMax);
  auto shownWall = [this] {
    UIController* ui = world.FindObjectOfType<UIController>();
    ASSERT_NE(ui, nullptr);
    ui->UpdateUIUpgrade();
    const std::string text = ui->upgradeTextLvl[0]->text;
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('-'), std::string::npos) << text;
  };
  auto colonyIncome = [] { EXPECT_EQ(C::GetColoniesIncome(), C::GetColonyIncome(C::colonyCostIndex_hardcoded[0], 4)); };
  struct Row {
    const char* name;
    std::function<void()> save;
    std::function<void()> check;
  };
  const Row rows[] = {
      {"stored wall level", [] { engine::Prefs::SetInt(keys::kWallLvl, kMax); }, shownWall},
      {"wall level of a cloud copy", [&] { P::CloudSaveRead("{\"wallLvl\":\"" + max + "\"}", false); }, shownWall},
      {"stored colony level",
       [] {
         engine::Prefs::SetInt(IndexedKey(keys::kCitiesConqueredPrefix, 1), 1);
         engine::Prefs::SetInt(IndexedKey(keys::kCitiesLevelPrefix, 1), kMax);
       },
       colonyIncome},
      {"colony level of a cloud copy",
       [&] { P::CloudSaveRead("{\"cityConquered_1\":\"1\",\"cityLvl_1\":\"" + max + "\"}", false); }, colonyIncome},
      {"gems at the victory track's reward",
       [] {
         engine::Prefs::SetInt(keys::kPlayerGems, kMax);
         engine::Prefs::SetInt(keys::kPlayerVictories, 10);
       },
       [this] {
         auto* track = engine::Resources::Instantiate(VictoriesUI::kHomePath)->GetComponent<VictoriesUI>();
         track->Initialize(false);
         track->Show();
         RunSeconds(3);
         EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerVictories, -1), 0);  // paid
         EXPECT_EQ(P::playerGems(), kMax);
         VictoriesUI::IsRequiredIdleScreen = false;
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    engine::Prefs::UseMemoryStore();
    P::ResetToProcessStart();
    r.save();
    MarkTutorialDone();
    ASSERT_NE(LoadMainScene(), nullptr);
    r.check();
  }
}

}  // namespace
}  // namespace castra

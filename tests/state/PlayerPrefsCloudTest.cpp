// The cloud payload: the JSON writer, its reader, the older ';' reader, and the refusal
// of malformed payloads that must leave the local game whole.
#include <gtest/gtest.h>

#include <map>

#include "StateFixture.h"
#include "engine/Prefs.h"
#include "engine/data/Json.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeManager.h"

namespace castra {
namespace {

using engine::Prefs;
using P = PlayerPrefsController;

class CloudPayload : public test::StateTest {
 protected:
  // Fills the game with values that differ from a fresh start. Money and experience have fractions
  // to show what the writer cuts off, and the indexes 120 for cities and 8 for mercenaries are the
  // last valid ones. LoadInitial runs first, so that it cannot overwrite the values set after it.
  void PlayedGame() {
    P::LoadInitial(false);
    P::playerMoney(99.9f);
    P::playerGemsDirect(42);
    P::playerWave(17);
    P::playerLevel = 8;
    P::playerExp = 42.7f;
    P::playTime = 1234.5f;
    P::WallLvl = 5;
    P::heroeLvl[6] = 3;
    P::CitiesConquered[120] = true;
    P::CitiesStars[7] = 2;
    P::GeneralTechBase_ExperienceKill = 4;
    P::GeneralTechPowers_ArchersShower = 2;
    P::UnitsTechMercenary[8] = true;
    P::cardEffectArray = {CardEffect::SpearDamage, CardEffect::TowerDamage};
    P::cardGradeArray = {CardGrade::Silver, CardGrade::Bronze};
    Prefs::SetInt("playerCards", 2);
    Prefs::SetString("selectedLanguage", "es");
    Prefs::SetFloat("DailyChallengeTimer", 3600.5f);
    Prefs::SetInt("new_offers_to_see", 1);
    // This key is not part of the payload. It is set so that the round trip can show it missing
    // afterwards.
    Prefs::SetInt("attackFormation_Type_3", 2);
  }
  // Everything in the store, to compare before and after a refusal.
  static std::map<std::string, std::string> Store(const std::vector<std::string>& keys) {
    std::map<std::string, std::string> m;
    for (auto& k : keys)
      m[k] = std::to_string(Prefs::GetInt(k, -7)) + "/" + std::to_string(Prefs::GetFloat(k, -7)) + "/" + Prefs::GetString(k, "?");
    return m;
  }
};

TEST_F(CloudPayload, WriteThenReadRestoresTheGame) {
  PlayedGame();
  const std::string text = P::CloudSaveWrite();
  auto json = engine::JsonValue::Parse(text);
  ASSERT_TRUE(json);
  // Checking the first and the last member pins both ends of the written order.
  EXPECT_EQ(json->members().front().first, "secondOfferId");
  EXPECT_EQ(json->members().back().first, "tavernAlreadyUnlocked");
  // Most values travel as strings. Money 99.9 and experience 42.7 lose their fractions while the
  // play time keeps its own; the tutorial steps are real numbers.
  EXPECT_EQ((*json)["playerMoney"].AsString(), "99");
  EXPECT_EQ((*json)["playerExp"].AsString(), "42");
  EXPECT_EQ((*json)["playTime"].AsString(), "1234.5");
  EXPECT_TRUE((*json)["tutorialStep_0"].IsNumber());
  EXPECT_EQ(text.find(' '), std::string::npos);

  // The state is wiped in between, so the values found afterwards can only have come from the
  // text.
  ResetState();
  P::cardEffectArray = {CardEffect::HeroesDamage};  // cleared by the read
  ASSERT_TRUE(P::CloudSaveRead(text, false));
  EXPECT_EQ(Prefs::PendingChanges(), 0u);  // one commit, all of it
  // Loads the fields from the store again, so the checks below rest on what the read has saved.
  P::LoadInitial(false);
  EXPECT_EQ(P::playerMoney(), 99);
  EXPECT_EQ(P::playerGems(), 42);
  EXPECT_EQ(P::playerWave(), 17);
  EXPECT_EQ(P::playerLevel, 8);
  EXPECT_EQ(P::playerExp, 42);
  EXPECT_FLOAT_EQ(P::playTime, 1234.5f);
  EXPECT_EQ(P::WallLvl, 5);
  EXPECT_EQ(P::heroeLvl[6], 3);
  EXPECT_TRUE(P::CitiesConquered[120]);
  EXPECT_EQ(P::CitiesStars[7], 2);
  EXPECT_EQ(P::GeneralTechBase_ExperienceKill, 4);
  EXPECT_EQ(P::GeneralTechPowers_ArchersShower, 2);
  EXPECT_TRUE(P::UnitsTechMercenary[8]);
  ASSERT_EQ(P::cardEffectArray.size(), 2u);
  EXPECT_EQ(P::cardEffectArray[1], CardEffect::TowerDamage);
  EXPECT_EQ(P::cardGradeArray[0], CardGrade::Silver);
  EXPECT_EQ(Prefs::GetString("selectedLanguage"), "es");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("DailyChallengeTimer"), 3600.5f);
  EXPECT_TRUE(P::NewOffersToSee());
  // PlayedGame sets no tutorial step, yet all of them are done after a cloud load.
  for (bool step : P::tutorialSteps) EXPECT_TRUE(step);
  EXPECT_FALSE(Prefs::HasKey("attackFormation_Type_3"));
}

// The pack keys travel with the payload's own defaults ("0" and "-1"); the older offer's
// keys as their properties read them.
TEST_F(CloudPayload, AbsentOfferKeysTravelWithTheirWrittenDefaults) {
  P::LoadInitial(false);
  for (auto key : {"secondOfferId", "lastOffer", "offerWave", "greatestOfferPackPurchased"}) Prefs::DeleteKey(key);
  // Both values are taken while the keys are absent, so they are what the properties give by
  // default. The round trip must bring back the same ones.
  const int last = P::lastOfferShown(), wave = P::offerWaveCounter();
  const std::string text = P::CloudSaveWrite();
  auto json = engine::JsonValue::Parse(text);
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["secondOfferId"].AsString(), "0");
  EXPECT_EQ((*json)["greatestOfferPackPurchased"].AsString(), "-1");
  ASSERT_TRUE(P::CloudSaveRead(text, false));
  EXPECT_EQ(P::SecondOfferId(), 0);
  EXPECT_EQ(P::FixedOfferToShow(), -1);
  EXPECT_EQ(P::lastOfferShown(), last);
  EXPECT_EQ(P::offerWaveCounter(), wave);
}

TEST_F(CloudPayload, MalformedPayloadsAreRefusedWholeAndNamed) {
  PlayedGame();
  Prefs::Save();
  const std::vector<std::string> keys = {"playerMoney", "playerGems", "playerWave", "heroLevel_6", "tutorialStep_0",
                                         "citiesStars_7", "selectedLanguage", "playTime"};
  // The snapshot is taken once, before the loop, and each refused payload is compared with it, so
  // a change left behind by one case fails the test.
  const auto before = Store(keys);
  const float playTime = P::playTime;
  engine::JsonValue good = *engine::JsonValue::Parse(P::CloudSaveWrite());
  struct Case {
    std::string text, named;
  };
  // Works on a copy of the good payload, so each text has one spoilt member and the faults do not
  // add up from case to case.
  auto with = [&](const std::string& member, engine::JsonValue v) {
    engine::JsonValue j = good;
    j.Set(member, std::move(v));
    return j.Dump();
  };
  // Texts that do not hold a JSON object are reported as "(text)"; otherwise the line names the
  // bad member. The last value, 99999999999, is made of digits only but does not fit a 32-bit int,
  // whose limit is 2147483647.
  const Case cases[] = {
      {"{", "(text)"},
      {"[1,2]", "(text)"},
      {"", "(text)"},
      {with("playerGems", "12abc"), "playerGems"},
      {with("heroLvl_2", "x"), "heroLvl_2"},
      {with("playTime", "soon"), "playTime"},
      {with("firstTimeGPGKey", "maybe"), "firstTimeGPGKey"},
      {with("tutorialStep_3", "y"), "tutorialStep_3"},
      {with("playerWave", engine::JsonValue::MakeObject()), "playerWave"},
      {with("playerWave", "99999999999"), "playerWave"},
  };
  for (const Case& c : cases) {
    log.lines.clear();
    EXPECT_FALSE(P::CloudSaveRead(c.text, false)) << c.text.substr(0, 40);
    EXPECT_TRUE(log.Contains("CLOUD LOAD: member \"" + c.named + "\"")) << c.named;
    EXPECT_EQ(Store(keys), before) << c.named;
    EXPECT_EQ(P::playTime, playTime);
    // A successful read empties the card lists first, so two remaining cards show that the whole
    // text is checked before anything is cleared.
    EXPECT_EQ(P::cardEffectArray.size(), 2u);
  }
  EXPECT_FALSE(P::CloudSaveRead_Legacy("1;2;3"));
  EXPECT_EQ(Store(keys), before);
}

// A saved game of 200,000 members is read whole and right; a text past the size a saved game
// may have is refused with a line and the local game stays.
TEST_F(CloudPayload, ALargeSavedGameReadsWholeAndAnOversizedOneIsRefused) {
  PlayedGame();
  // The lists are emptied before writing so that the payload has no cards of its own whose numbers
  // would clash with those added below.
  P::cardEffectArray.clear();
  P::cardGradeArray.clear();
  std::string text = P::CloudSaveWrite();
  std::string cards;
  for (int i = 0; i < 100000; ++i) {
    // Only the last card has a different effect, so checking the back of the list shows that the
    // order is kept and the end was reached.
    const int effect = static_cast<int>(i == 99999 ? CardEffect::SpearDamage : CardEffect::TowerDamage);
    cards += ",\"cardsEffect_" + std::to_string(i) + "\":\"" + std::to_string(effect) + "\",\"cardsGrade_" +
             std::to_string(i) + "\":\"" + std::to_string(static_cast<int>(CardGrade::Gold)) + "\"";
  }
  // Inserts the members just before the closing brace. This relies on the writer ending its text
  // with that brace and no trailing space.
  text.insert(text.size() - 1, cards);
  ASSERT_GT(engine::JsonValue::Parse(text)->size(), 200000u);
  P::ResetStats(true);
  P::cardEffectArray.clear();
  P::cardGradeArray.clear();
  ASSERT_TRUE(P::CloudSaveRead(text, false));
  ASSERT_EQ(P::cardEffectArray.size(), 100000u);
  EXPECT_EQ(P::cardEffectArray.back(), CardEffect::SpearDamage);
  EXPECT_EQ(P::cardGradeArray.size(), 100000u);
  EXPECT_EQ(P::playerWave(), 17);

  std::string huge = text;
  // The padding of 9 MiB is one more valid member, so the text is still well-formed JSON and only
  // its size can be the reason for the refusal.
  huge.insert(huge.size() - 1, ",\"pad\":\"" + std::string(9 * 1024 * 1024, 'x') + "\"");
  log.lines.clear();
  EXPECT_FALSE(P::CloudSaveRead(huge, false));
  EXPECT_TRUE(log.Contains("a saved game may have"));
  EXPECT_EQ(P::cardEffectArray.size(), 100000u);
}

TEST_F(CloudPayload, IndexesOutOfRangeAreIgnoredAndOldCommaDecimalsRead) {
  P::LoadInitial(false);
  engine::JsonValue j = *engine::JsonValue::Parse(P::CloudSaveWrite());
  // Several of these are exactly one past the end: city 121, mercenary 9, base 8, power 3. Others
  // are negative, not a number, or lack the index. Unlike a bad value, a bad index does not refuse
  // the payload, so the read below still succeeds.
  for (const char* name : {"heroLvl_99", "heroLvl_-1", "heroLvl_x", "genBase_8", "genPower_3", "cityLvl_121",
                           "techMerc_9", "heroLvl"})
    j.Set(name, "5");
  j.Set("playTime", "12,5");
  j.Set("heroLvl_6_extra", "4");  // the index ends at the next "_"
  ASSERT_TRUE(P::CloudSaveRead(j.Dump(), false));
  EXPECT_FLOAT_EQ(P::playTime, 12.5f);
  EXPECT_EQ(P::heroeLvl[6], 4);
  EXPECT_EQ(P::GeneralTechPowers_ArchersShower, 0);
}

TEST_F(CloudPayload, LegacyTextRestoresThroughTheSignallingMoneySetter) {
  P::LoadInitial(false);
  std::string text;
  // The old format has no names: a value's position decides its meaning. Position 0 is money, 1
  // the wave, 3 the level, 5 the wall, and city n is at 85 + n, so city 99 is at 184.
  for (int i = 0; i < 289; ++i) {
    std::string v = "0";
    if (i == 0) v = "250,5";
    if (i == 1) v = "33";
    if (i == 3) v = "7";
    if (i == 5) v = "9";
    if (i == 85 + 99) v = "1";
    if (i == 287) v = "1";
    // The doubled separator leaves an empty piece after each value. If those were kept, each later
    // value would land at twice its position.
    text += v + ";;";  // empty values are dropped
  }
  // Drops the amounts recorded so far, so the last one below comes from the legacy read.
  money.clear();
  ASSERT_TRUE(P::CloudSaveRead_Legacy(text));
  ASSERT_FALSE(money.empty());
  EXPECT_FLOAT_EQ(money.back(), 250.5f);  // the whole amount, as gained
  EXPECT_EQ(P::playerWave(), 33);
  P::LoadInitial(false);
  EXPECT_EQ(P::playerLevel, 7);
  EXPECT_EQ(P::WallLvl, 9);
  EXPECT_TRUE(P::CitiesConquered[99]);
  EXPECT_TRUE(P::tutorialSpecialArmy);
  EXPECT_TRUE(P::tutorialSteps[27]);
}

TEST_F(CloudPayload, TheTimerManagerIsStoppedOrRefreshed) {
  // The injector is shared by the whole process, so it is emptied before this test puts its own
  // manager in.
  LanternInjector::the().Reset();
  auto* manager = world.CreateObject("engine")->AddComponent<LanternTimeManager>();
  LanternInjector::the().SetObject(manager);
  manager->Initialize(nullptr, false);
  P::LoadInitial(false);
  const std::string text = P::CloudSaveWrite();
  // The true, unlike the false in the other tests, makes the read deal with the timer manager as
  // well: it ends up off and without timers.
  ASSERT_TRUE(P::CloudSaveRead(text, true));
  EXPECT_EQ(manager->status(), ComponentStatus::OFF);
  EXPECT_TRUE(manager->timers.empty());
  // The manager belongs to this test's world, so the injector must let go of it before that world
  // is gone.
  LanternInjector::the().Reset();
}

}  // namespace
}  // namespace castra

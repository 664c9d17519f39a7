#include "state/RemoteConfigTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Resources.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "support/RemoteConstantsGuard.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using C = ConfigPrefsController;
using Source = RemoteConfigTable::Source;
using engine::JsonValue;

class RemoteConfigTableTest : public test::TestWorld {
 protected:
  static JsonValue Json(const std::string& text) { return *JsonValue::Parse(text); }
  // The keys named by refusal lines, in the order they were written.
  std::vector<std::string> RefusedKeys() const {
    std::vector<std::string> keys;
    for (auto& [type, line] : log.lines) {
      const std::string prefix = "REMOTE CONFIG - ";
      if (line.rfind(prefix, 0) != 0 || line.find(" refused: ") == std::string::npos) continue;
      keys.push_back(line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()));
    }
    return keys;
  }
  test::RemoteConstantsGuard guard;
};

// The file reads a number as a float and rounds it half to even; the service truncates
// the value's 64-bit form. "offer_duration" is a whole number from the file only.
TEST_F(RemoteConfigTableTest, EachSourceReadsNumbersItsOwnWay) {
  struct Case {
    const char* json;
    int fileInt, serviceInt;
    float fileDuration, serviceDuration;
  } cases[] = {
      {"2.5", 2, 2, 2.0f, 2.5f},
      {"3.5", 4, 3, 4.0f, 3.5f},
      {"-2.5", -2, -2, 0, 0},  // a negative duration is refused: both keep 600
      {"2.7", 3, 2, 3.0f, 2.7f},
      {"16777217", 16777216, 16777217, 16777216.0f, 16777216.0f},
  };
  for (const Case& c : cases) {
    for (Source source : {Source::File, Source::Service}) {
      C::offerWaveFlag = 25;
      C::offerDuration = 600;
      RemoteConfigTable::Apply({{"offer_waves", Json(c.json)}, {"offer_duration", Json(c.json)}}, source);
      const bool file = source == Source::File;
      EXPECT_EQ(C::offerWaveFlag, file ? c.fileInt : c.serviceInt) << c.json << (file ? " file" : " service");
      const float want = file ? c.fileDuration : c.serviceDuration;
      EXPECT_FLOAT_EQ(C::offerDuration, want > 0 ? want : 600.0f) << c.json << (file ? " file" : " service");
    }
  }
  // The file's double is the float widened, the service's the double itself.
  RemoteConfigTable::Apply({{"ads_video_money_per_wave", Json("0.9")}}, Source::File);
  EXPECT_EQ(C::adsVideoMoneyPerWave, static_cast<double>(0.9f));
  RemoteConfigTable::Apply({{"ads_video_money_per_wave", Json("0.9")}}, Source::Service);
  EXPECT_EQ(C::adsVideoMoneyPerWave, 0.9);
}

// Every bad value is refused with a line naming its key; the value in force stays and the
// good key beside it still applies.
TEST_F(RemoteConfigTableTest, BadValuesAreRefusedByKeyAndTheRestApplies) {
  struct Case {
    const char* key;
    JsonValue value;
  } cases[] = {
      {"offer_waves", JsonValue("25")},
      {"offer_waves", JsonValue(true)},
      {"offer_start", Json("3000000000")},
      {"offer_start", Json("-3000000000")},
      {"ads_video_money_per_wave", JsonValue(std::numeric_limits<double>::infinity())},
      {"ads_video_money_per_wave", JsonValue(std::nan(""))},
      {"ads_video_money_per_wave", JsonValue("0.9")},
      {"offer_duration", Json("1e39")},
      {"offer_duration", Json("-1")},
      {"store_merc3_price", Json("-5")},
      {"store_heroroman_price", Json("-1")},
      {"store_chestcards1_price", Json("{}")},
      {"offerspacks_enabled", Json("1")},
      {"time_retriever_https", JsonValue("http://time.example")},
      {"fallback_https", JsonValue("ftp://time.example")},
      {"currency_not_float", Json("[]")},
      {"offer_packs_amount", Json("65")},
      {"offer_packs_amount", Json("-1")},
      {"ads_experiment", Json("2")},
  };
  for (const Case& c : cases) {
    for (Source source : {Source::File, Source::Service}) {
      test::RemoteConstantsGuard inForce;
      C::adsWaveFlag = 4;
      log.lines.clear();
      RemoteConfigTable::Values values = {{c.key, c.value}, {"ads_wave_flag", Json("9")}};
      RemoteConfigTable::Apply(values, source);
      const std::string at = std::string(c.key) + " = " + c.value.Dump();
      if (std::string(c.key) == "ads_experiment" && source == Source::File) {
        EXPECT_TRUE(RefusedKeys().empty()) << at;  // the file never carries it
      } else {
        EXPECT_EQ(RefusedKeys(), std::vector<std::string>{c.key}) << at;
      }
      EXPECT_EQ(C::adsWaveFlag, 9) << at;
      // An address is never written out: the key and the reason only.
      if (std::string(c.key).find("http") != std::string::npos) {
        for (auto& line : log.lines) EXPECT_EQ(line.second.find(c.value.AsString()), std::string::npos) << line.second;
      }
    }
    // Nothing moved: compare with the compiled values the guard keeps.
    EXPECT_EQ(C::offerWaveFlag, 25);
    EXPECT_EQ(C::offerMinWave, 21);
    EXPECT_EQ(C::adsVideoMoneyPerWave, static_cast<double>(0.9f));
    EXPECT_EQ(C::offerDuration, 600.0f);
    EXPECT_EQ(C::storePriceMercenary[3], 45);
    EXPECT_EQ(C::storePriceChest[1], 15);
    EXPECT_TRUE(C::offerspacks_enabled);
    EXPECT_EQ(C::TIMERETRIEVER_HTTPS, "");
  }
  // The top of the pack range is taken.
  RemoteConfigTable::Apply({{"offer_packs_amount", Json("64")}}, Source::Service);
  EXPECT_EQ(C::amountOfOfferPacks, 64);
  // An empty secure address means "none" and is taken; https ones are.
  RemoteConfigTable::Apply({{"time_retriever_https", JsonValue("https://time.example")}}, Source::Service);
  EXPECT_EQ(C::TIMERETRIEVER_HTTPS, "https://time.example");
  RemoteConfigTable::Apply({{"time_retriever_https", JsonValue("")}}, Source::Service);
  EXPECT_EQ(C::TIMERETRIEVER_HTTPS, "");
}

// With every key of the wrong kind, the refusals come in each source's copy order.
TEST_F(RemoteConfigTableTest, BothCopyOrders) {
  RemoteConfigTable::Values all;
  for (const std::string& key : RemoteConfigTable::CopyOrder(Source::Service)) all[key] = Json("{\"x\":1}");
  all["offer_packs_amount"] = Json("1");
  all["offer_pack_1"] = Json("7");
  all.erase("offer_pack_*");
  std::vector<std::string> prices = {"store_chestcards0_price", "store_chestcards1_price", "store_chestcards2_price",
                                     "store_herobarbarian_price", "store_herogladiator_price", "store_heroroman_price"};
  for (int i = 0; i < 9; ++i) prices.push_back("store_merc" + std::to_string(i) + "_price");
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> head = join(
      {"time_retriever_http", "time_retriever_https", "fallback_http", "fallback_https", "offerspacks_enabled"}, prices);
  const std::vector<std::string> middle = {"ads_video_min_wave", "ads_video_money_per_wave", "ads_video_counter_flag",
                                           "tavern_wave_unlock", "offer_duration", "offer_waves", "offer_start"};

  RemoteConfigTable::Apply(all, Source::File);
  EXPECT_EQ(RefusedKeys(), join(join(head, middle),
                                {"ads_wave_flag", "unlock_hero", "currency_not_float", "offer_pack_popup_min_wave",
                                 "offer_pack_popup_interval", "variable_offer_pack_time", "offer_pack_1",
                                 "android81_interstitials"}));
  log.lines.clear();
  RemoteConfigTable::Apply(all, Source::Service);
  EXPECT_EQ(RefusedKeys(), join(join(head, middle),
                                {"ads_wave_flag", "unlock_hero", "currency_not_float", "offer_pack_popup_min_wave",
                                 "offer_pack_popup_interval", "variable_offer_pack_time", "android81_interstitials",
                                 "offer_pack_1", "ads_experiment"}));
}

// The packs are a new list of the amount; a pack that does not decode keeps the one in
// force at its place; an amount of 0 reads no pack at all.
TEST_F(RemoteConfigTableTest, PacksAreRebuiltFromTheAmount) {
  auto pack = [](const char* iap) {
    return JsonValue(std::string(R"({"enable":true,"iapName":")") + iap + R"(","items":[{"itemType":"GEMS","amount":5}]})");
  };
  RemoteConfigTable::Apply({{"offer_packs_amount", Json("3")},
                            {"offer_pack_1", pack("a")},
                            {"offer_pack_2", pack("b")},
                            {"offer_pack_3", Json(R"({"enable":true,"iapName":"c"})")}},
                           Source::Service);
  ASSERT_EQ(C::offerPacks.size(), 3u);
  EXPECT_EQ(C::offerPacks[2].IapName, "c");

  log.lines.clear();
  RemoteConfigTable::Apply({{"offer_packs_amount", Json("2")},
                            {"offer_pack_1", pack("a2")},
                            {"offer_pack_2", JsonValue("{not json")},
                            {"offer_pack_3", pack("never read")}},
                           Source::Service);
  ASSERT_EQ(C::offerPacks.size(), 2u);
  EXPECT_EQ(C::offerPacks[0].IapName, "a2");
  EXPECT_EQ(C::offerPacks[1].IapName, "b");  // the undecodable one left the pack in force
  EXPECT_TRUE(C::offerPacks[1].offerEnabled);
  EXPECT_TRUE(log.Contains("offer_pack_2"));
  EXPECT_EQ(C::amountOfOfferPacks, 2);

  log.lines.clear();
  RemoteConfigTable::Apply({{"offer_packs_amount", Json("0")}, {"offer_pack_1", Json("42")}}, Source::Service);
  EXPECT_TRUE(C::offerPacks.empty());
  EXPECT_EQ(log.Errors(), 0u);

  // Its amount refused, the list is rebuilt at the amount in force.
  RemoteConfigTable::Apply({{"offer_packs_amount", Json("1")}, {"offer_pack_1", pack("x")}}, Source::Service);
  RemoteConfigTable::Apply({{"offer_packs_amount", Json("1000")}, {"offer_pack_1", pack("y")}}, Source::Service);
  ASSERT_EQ(C::offerPacks.size(), 1u);
  EXPECT_EQ(C::offerPacks[0].IapName, "y");
}

TEST_F(RemoteConfigTableTest, AdExperimentFromTheServiceOnly) {
  using P = PlayerPrefsController;
  struct Case {
    const char* text;
    AdModel want;
  } cases[] = {{"Android", AdModel::Android}, {"IOS", AdModel::IOS}, {"none", AdModel::NoAds}, {"ios", AdModel::NoAds}};
  for (const Case& c : cases) {
    P::remoteAdModelToSet = AdModel::NoAds;
    RemoteConfigTable::Apply({{"ads_experiment", JsonValue(c.text)}}, Source::Service);
    EXPECT_EQ(P::remoteAdModelToSet, c.want) << c.text;
  }
  P::remoteAdModelToSet = AdModel::NoAds;
  RemoteConfigTable::Apply({{"ads_experiment", JsonValue("Android")}}, Source::File);
  EXPECT_EQ(P::remoteAdModelToSet, AdModel::NoAds);
}

// A key the file lacks is said and keeps its compiled value; the others still copy. The
// shipped file lacks none and holds nothing that is refused.
TEST_F(RemoteConfigTableTest, KeysMissingFromTheFileAreSaid) {
  C::amountOfOfferPacks = 0;
  RemoteConfigTable::Result r = RemoteConfigTable::Apply({{"offer_waves", Json("30")}}, Source::File);
  EXPECT_EQ(C::offerWaveFlag, 30);
  EXPECT_TRUE(log.Contains("REMOTE CONFIG - offer_start is missing"));
  EXPECT_EQ(r.refused, 0);
  EXPECT_EQ(r.missing, static_cast<int>(RemoteConfigTable::CopyOrder(Source::File).size()) - 2);

  log.lines.clear();
  std::optional<JsonValue> shipped = JsonValue::Parse(*engine::Resources::LoadText("Data/RemoteConfigDefaults"));
  ASSERT_TRUE(shipped);
  RemoteConfigTable::Values values;
  for (const auto& [k, v] : shipped->members()) values.emplace(k, v);
  r = RemoteConfigTable::Apply(values, Source::File);
  EXPECT_EQ(r.refused + r.missing, 0);
  EXPECT_EQ(log.Errors(), 0u);
  EXPECT_EQ(C::offerPacks.size(), 5u);
  EXPECT_EQ(C::store_heroroman_price, 400);
}

}  // namespace
}  // namespace castra

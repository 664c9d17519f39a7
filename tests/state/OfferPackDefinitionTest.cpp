/*
 * Decodes offer packs from JSON, first one at a time and then as a whole table, and checks both
 * the decoded fields and the error lines. A single pack goes through
 * OfferPackDefinition::DecodeFromJson, which reports failure by its return value, a disabled pack
 * and one log line. OfferPackTable takes the packs together and puts them into static fields of
 * ConfigPrefsController, which the second test empties again at its end. The fixture's log adds up
 * over a test, so it is cleared before each stage whose errors are counted.
 */
#include "state/OfferPackDefinition.h"

#include "engine/data/Json.h"
#include "state/ConfigPrefsController.h"
#include "state/OfferPackTable.h"
#include "support/TestWorld.h"

namespace castra {
namespace {

using test::TestWorld;

class OfferPackDefinitionTest : public TestWorld {};

// Good and bad pack values in one table: the good ones decode with their defaults; a bad
// one logs one line naming key and field, and comes back disabled.
TEST_F(OfferPackDefinitionTest, DecodesGoodPacksAndDisablesBadOnes) {
  struct Case {
    const char* name;
    const char* json;
    bool ok;
    const char* logged;  // the field named in the error line
  };
  // The first row must stay first, because it is decoded again below by its index. Paths in the
  // expected errors count items from 0, so /items/1/itemtype is the second item. An amount of 0.4
  // is refused for being below 1, and a discount of 100 or -5 is refused while 20 is accepted.
  const Case cases[] = {
      {"full", R"({"enable":true,"name":"Starter","iapName":"p.starter","discount":20,
        "items":[{"ItemType":"gems","amount":100},{"itemtype":"Card","SUBITEMTYPE":"silver","Amount":2.5}]})",
       true, nullptr},
      {"defaults", R"({"name":"x"})", true, nullptr},
      {"unknown keys ignored", R"({"enable":true,"Enable":false,"extra":[1,2],"items":[{"other":1}]})", true, nullptr},
      {"not json", R"({"enable":true,)", false, "offer_pack_3 /:"},
      {"not an object", R"([1,2])", false, "offer_pack_3 /:"},
      {"bad item type", R"({"enable":true,"items":[{"itemtype":"GEMS"},{"itemtype":"DIAMONDS"}]})", false,
       "offer_pack_3 /items/1/itemtype:"},
      {"bad sub-type", R"({"enable":true,"items":[{"itemtype":"CARD","subitemtype":"PLATINUM"}]})", false,
       "offer_pack_3 /items/0/subitemtype:"},
      {"amount below 1", R"({"enable":true,"items":[{"itemtype":"GEMS","amount":0.4}]})", false,
       "offer_pack_3 /items/0/amount:"},
      {"amount not a number", R"({"enable":true,"items":[{"amount":"ten"}]})", false, "offer_pack_3 /items/0/amount:"},
      {"discount 100", R"({"enable":true,"discount":100})", false, "offer_pack_3 /discount:"},
      {"negative discount", R"({"enable":true,"discount":-5})", false, "offer_pack_3 /discount:"},
      {"enable not bool", R"({"enable":"yes"})", false, "offer_pack_3 /enable:"},
      {"items not a list", R"({"enable":true,"items":{}})", false, "offer_pack_3 /items:"},
  };
  for (const Case& c : cases) {
    log.lines.clear();
    OfferPackDefinition pack;
    // The pack starts out enabled, so finding it disabled below proves that the decoder switched
    // it off and did not merely leave a default.
    pack.offerEnabled = true;
    EXPECT_EQ(OfferPackDefinition::DecodeFromJson("offer_pack_3", c.json, pack), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(log.Errors(), 0u) << c.name;
      // A good pack may still be disabled, as in the row that gives only a name, so the enabled
      // flag is not checked for these rows.
      continue;
    }
    EXPECT_FALSE(pack.offerEnabled) << c.name;
    // This has to be an ASSERT: the failure message below reads the last log line, which exists
    // only if something was logged.
    ASSERT_EQ(log.Errors(), 1u) << c.name;
    EXPECT_TRUE(log.Contains(c.logged)) << c.name << ": " << log.lines.back().second;
  }

  OfferPackDefinition full;
  ASSERT_TRUE(OfferPackDefinition::DecodeFromJson("k", cases[0].json, full));
  EXPECT_TRUE(full.offerEnabled);
  EXPECT_EQ(full.name, "Starter");
  EXPECT_EQ(full.IapName, "p.starter");
  EXPECT_EQ(full.discount, 20);
  ASSERT_EQ(full.Items.size(), 2u);
  EXPECT_EQ(full.Items[0].ItemType, PackItemTypes::GEMS);
  EXPECT_EQ(full.Items[0].SubItemType, PackSubItemTypes::NONE);
  EXPECT_EQ(full.Items[1].ItemType, PackItemTypes::CARD);
  EXPECT_EQ(full.Items[1].SubItemType, PackSubItemTypes::SILVER);
  EXPECT_EQ(full.Items[1].Amount, 2);  // 2.5 rounds to even
  // The key joins the item type and sub-type in lower case. With no sub-type nothing is added,
  // hence the plain "gold" further down.
  EXPECT_EQ(full.Items[1].ItemKey(), "cardsilver");

  OfferPackDefinition defaults;
  ASSERT_TRUE(OfferPackDefinition::DecodeFromJson("k", R"({"items":[{}]})", defaults));
  // A pack that does not mention enable stays off, and an empty item counts as one piece of gold.
  EXPECT_FALSE(defaults.offerEnabled);
  EXPECT_EQ(defaults.Items[0].ItemType, PackItemTypes::GOLD);
  EXPECT_EQ(defaults.Items[0].Amount, 1);
  EXPECT_EQ(defaults.Items[0].ItemKey(), "gold");
}

// One bad pack among good ones: the others load; texts and objects decode alike.
TEST_F(OfferPackDefinitionTest, TheTableLoadsEveryPackAndDisablesOnlyTheBadOne) {
  // Pack 1 is a string that itself holds JSON, while packs 2 and 3 are plain objects; both forms
  // must load. Pack 2 has an unknown item type.
  auto values = engine::JsonValue::Parse(R"({
    "offer_packs_amount": 3, "offer_pack_popup_min_wave": 15, "variable_offer_pack_time": 90,
    "offer_pack_1": "{\"enable\":true,\"iapName\":\"a\"}",
    "offer_pack_2": {"enable":true,"iapName":"b","items":[{"itemtype":"NOPE"}]},
    "offer_pack_3": {"enable":true,"iapName":"c"}})");
  ASSERT_TRUE(values);
  OfferPackTable::Apply(*values);
  using C = ConfigPrefsController;
  ASSERT_EQ(C::offerPacks.size(), 3u);
  EXPECT_TRUE(C::offerPacks[0].offerEnabled);
  EXPECT_FALSE(C::offerPacks[1].offerEnabled);
  // The refused pack keeps its place and the name read from it, so offer_pack_3 still lands at
  // index 2.
  EXPECT_EQ(C::offerPacks[1].IapName, "b");
  EXPECT_TRUE(C::offerPacks[2].offerEnabled);
  EXPECT_EQ(C::offerPackMinWave, 15);
  EXPECT_EQ(C::variableOfferPackTime, 90);
  EXPECT_EQ(log.Errors(), 1u);

  // The shipped defaults: a starter pack and four more, all good.
  log.lines.clear();
  ASSERT_TRUE(OfferPackTable::LoadDefaults());
  // Five and not eight: the defaults replace the three packs applied above and are not appended to
  // them.
  ASSERT_EQ(C::offerPacks.size(), 5u);
  for (const auto& p : C::offerPacks) EXPECT_TRUE(p.offerEnabled) << p.name;
  EXPECT_EQ(C::offerPacks[0].IapName, "castra.pack.starter");
  EXPECT_EQ(log.Errors(), 0u);
  // The list and its count are static and outlive the test, so they are emptied here to keep the
  // shipped packs from reaching later tests in the same run.
  C::offerPacks.clear();
  C::amountOfOfferPacks = 0;
}

}  // namespace
}  // namespace castra

// The cloud payload: the whole saved game as one JSON text (and the older ';' form, still
// read). A read checks the whole text before it touches anything: a payload that does not
// parse is refused with a "CLOUD LOAD: " line naming the member, and the local game stays
// as it was. Numbers are written and read in the invariant form; an older payload's ','
// decimal is read too. A read reaches the store as one commit.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/data/Json.h"
#include "framework/LanternInjector.h"
#include "framework/LanternTimeManager.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "state/StoredValues.h"

namespace castra {

namespace k = keys;
using engine::Prefs;
using P = PlayerPrefsController;

namespace {

// --- Value texts ---

std::string FloatText(float v) {
  char buf[32];
  // Seven significant digits: 86400 gives "86400" and 16777216 gives "1.677722e+07", an exponent
  // form that ParseFloat reads as well.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}
std::string Bool(bool b) { return b ? "True" : "False"; }
std::string Int(int v) { return std::to_string(v); }

// Accepts a text only when all of it is one whole number in int range: "12a", "3.0", "" and
// "3000000000" all fail. from_chars takes no leading plus sign, so that is skipped first.
bool ParseInt(const std::string& s, int& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b < e && *b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && b != e;
}

// Only a single comma in a text without a point is taken as the decimal sign: "1,5" reads as 1.5,
// while "1,234,567" and "1,234.5" keep their commas and are refused.
bool ParseFloat(std::string s, float& out) {
  // An older payload wrote the device's decimal comma.
  if (s.find('.') == std::string::npos && std::count(s.begin(), s.end(), ',') == 1) s[s.find(',')] = '.';
  const char* b = s.data();
  const char* e = b + s.size();
  if (b < e && *b == '+') ++b;
  double v = 0;
  auto r = std::from_chars(b, e, v);
  // from_chars also accepts "inf" and "nan", so finiteness is tested separately, and the magnitude
  // limit keeps the narrowing to float within range. On failure `out` is left as it was.
  if (r.ec != std::errc() || r.ptr != e || b == e || !std::isfinite(v) || std::fabs(v) > 3.4e38) return false;
  out = static_cast<float>(v);
  return true;
}

// Any letter case is accepted, but only these two words: "1" and "0" are refused, so a member of
// this type must be written with Bool().
bool ParseBool(const std::string& s, bool& out) {
  std::string l;
  for (char c : s) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (l == "true") out = true;
  else if (l == "false") out = false;
  else return false;
  return true;
}

// --- The JSON reader's name table ---

enum class Type { Int, Float, Text, Bool };
// One parsed member. ParseValue fills just the field that matches the entry's type, and the
// entry's apply reads that same field; the others keep their defaults.
struct Value {
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
};
// How one payload name is read and where its value goes. A size of 0 means a plain name, and -1
// means that a suffix may follow but is not looked at. apply does no bounds check of its own, so
// the caller must have tested the index.
struct Entry {
  Type type;
  int size = 0;  // > 0: the member carries an index below this
  std::function<void(int index, const Value&)> apply;
};

template <class Array>
Entry IntArray(Array& a) {
  // The lambda keeps a reference to the array, and the table lives until the program ends, so only
  // arrays of static lifetime may be passed. The cast lets the same helper fill arrays of enums
  // such as the selected heroes.
  return {Type::Int, static_cast<int>(a.size()), [&a](int i, const Value& v) { a[i] = static_cast<typename Array::value_type>(v.i); }};
}
template <class Array>
Entry BoolArray(Array& a) {
  return {Type::Int, static_cast<int>(a.size()), [&a](int i, const Value& v) { a[i] = v.i != 0; }};
}
// A value that indexes a table is checked against its range (the default, logged).
Entry StoreInt(std::string_view key) {
  return {Type::Int, 0, [key = std::string(key)](int, const Value& v) { Prefs::SetInt(key, stored::CheckedIndex(key, v.i)); }};
}
// Captures the field by reference, so it too must be of static lifetime.
Entry IntField(int& f) {
  return {Type::Int, 0, [&f](int, const Value& v) { f = v.i; }};
}
// The place of a pointer in the list is its index in the payload: genBase_0 is tower damage and
// genBase_7 is experience per kill. The lists in the writer and in the older reader use the same
// order, and reordering one alone would swap values between upgrades.
Entry Fields(std::vector<int*> fields) {
  return {Type::Int, static_cast<int>(fields.size()), [fields](int i, const Value& v) { *fields[i] = v.i; }};
}

// Maps each payload name, without its index, to its entry. The table is built on the first call
// and never changes afterwards, which lets CloudSaveRead keep pointers to its entries.
const std::unordered_map<std::string, Entry>& NameTable() {
  static const std::unordered_map<std::string, Entry> table = [] {
    std::unordered_map<std::string, Entry> t;
    // For these members the payload name is also the store key, so renaming such a key changes the
    // payload format as well. A number out of range is replaced by CheckedIndex instead of
    // refusing the whole payload.
    for (std::string_view key :
         {std::string_view("greatestOfferPackPurchased"), k::kNewOffersToSee, k::kSecondOfferId, k::kChallengesCompleted,
          k::kChallengeActive, k::kCurrentChallenge, k::kFixedCurrentChallenge, k::kHasWonDaily, k::kHasClaimedReward,
          k::kFirstTime, k::kNewMission, k::kWeekliesCompleted, k::kDailiesCompleted, k::kCurrentChallengeWave,
          k::kTavernNotification, k::kChallengeConditionSavedValueInt, k::kChallengeTutorialDone, k::kOpenedOffer,
          k::kLastOffer, k::kCurrentOfferRatio, k::kCurrentOfferWave, k::kCurrentOfferIndex, k::kIapIndexPurchased,
          k::kOfferWaveCount, k::kVideosSeen, k::kMajorVersion, k::kMinorVersion, k::kMicroVersion, k::kPlayerWave,
          k::kPlayerVictories, k::kPlayerVictoriesMap, k::kRatedGame, k::kVipUser, k::kPlayerCards,
          k::kTutorialDefendMode, k::kTutorialBank})
      t.emplace(std::string(key), StoreInt(key));
    for (std::string_view key : {k::kNextTimeSecondOfferChanges, k::kSelectedLanguage})
      t.emplace(std::string(key), Entry{Type::Text, 0, [key = std::string(key)](int, const Value& v) { Prefs::SetString(key, v.s); }});
    for (std::string_view key : {k::kDailyChallengeTimer, k::kChallengeConditionSavedValue, k::kOfferTimeLeft})
      t.emplace(std::string(key), Entry{Type::Float, 0, [key = std::string(key)](int, const Value& v) { Prefs::SetFloat(key, v.f); }});
    // The payload name and the property differ here: "catapultSupportBonus" belongs to the shower
    // bonus, and the writer reads it from that same property.
    t.emplace("catapultSupportBonus", Entry{Type::Int, 0, [](int, const Value& v) { P::eventCatapultShowerBonusLevel(v.i); }});
    t.emplace("catapultDamageBonus", Entry{Type::Int, 0, [](int, const Value& v) { P::eventCatapultDamageBonusLevel(v.i); }});
    t.emplace("towerDamageBonus", Entry{Type::Int, 0, [](int, const Value& v) { P::eventTowerDamageBonusLevel(v.i); }});
    t.emplace("wallHealthBonus", Entry{Type::Int, 0, [](int, const Value& v) { P::eventWallBonusLevel(v.i); }});
    t.emplace("heroHealthBonus", Entry{Type::Int, 0, [](int, const Value& v) { P::eventHeroHealthBonusLevel(v.i); }});
    t.emplace("siegeHealthBonus", Entry{Type::Int, 0, [](int, const Value& v) { P::eventSiegeHealthBonusLevel(v.i); }});
    // The mini-game is not built: its switch waits in the store it reads at start.
    t.emplace("ChallengeInvertInput", Entry{Type::Bool, 0, [](int, const Value& v) { Prefs::SetInt(k::kChallengeInvertInput, v.b ? 1 : 0); }});
    t.emplace("firstTimeGPGKey", Entry{Type::Bool, 0, [](int, const Value& v) { P::firstTimeGameServices(v.b); }});
    t.emplace("tavernAlreadyUnlocked", Entry{Type::Bool, 0, [](int, const Value& v) { P::isTavernUnlocked(v.b); }});
    t.emplace("rateReminder", Entry{Type::Int, 0, [](int, const Value& v) { P::rateReminder(v.i); }});
    t.emplace("showInterstitial", Entry{Type::Int, 0, [](int, const Value& v) { P::iOSModelShowInterstitial(v.i); }});
    t.emplace("playTime", Entry{Type::Float, 0, [](int, const Value& v) { P::playTime = v.f; }});
    // Read as a float although the writer emits a whole number, so a payload with a fractional
    // amount loads too. The older reader calls playerMoney instead of this direct setter.
    t.emplace("playerMoney", Entry{Type::Float, 0, [](int, const Value& v) { P::playerMoneyDirect(v.f); }});
    t.emplace("playerGems", Entry{Type::Int, 0, [](int, const Value& v) { P::playerGemsDirect(v.i); }});
    t.emplace("playerExpPoints", Entry{Type::Int, 0, [](int, const Value& v) { P::playerExpPoints(v.i); }});
    t.emplace("playerLevel", IntField(P::playerLevel));
    t.emplace("wallLvl", IntField(P::WallLvl));
    // Unlike the other building levels, which are assigned as they come, the bank level passes
    // through the range check.
    t.emplace("bankLvl", Entry{Type::Int, 0, [](int, const Value& v) { P::BankLvl = stored::CheckedIndex(k::kBankLvl, v.i); }});
    t.emplace("archersLvl", IntField(P::ArchersLvl));
    t.emplace("towerLvl", IntField(P::TowerLvl));
    t.emplace("towerSmallLvl", IntField(P::TowerAmmoSmallLvl));
    t.emplace("towerBigLvl", IntField(P::TowerAmmoBigLvl));
    t.emplace("catapultLvl", IntField(P::CatapultLvl));
    t.emplace("catapultSmallLvl", IntField(P::CatapultAmmoSmallLvl));
    t.emplace("catapultBigLvl", IntField(P::CatapultAmmoBigLvl));
    t.emplace("playerExp", Entry{Type::Float, 0, [](int, const Value& v) { P::playerExp = v.f; }});
    t.emplace("heroSelected", IntArray(P::heroeSelected));
    t.emplace("heroLvl", IntArray(P::heroeLvl));
    t.emplace("towerAmmo", IntArray(P::TowerAmmo));
    t.emplace("catapultAmmo", IntArray(P::CatapultAmmo));
    t.emplace("techSpear", IntArray(P::UnitsTechSpear));
    t.emplace("techMelee", IntArray(P::UnitsTechMelee));
    t.emplace("techRanged", IntArray(P::UnitsTechRanged));
    t.emplace("techMounted", IntArray(P::UnitsTechMounted));
    t.emplace("techSiege", IntArray(P::UnitsTechSiege));
    t.emplace("cityLvl", IntArray(P::CitiesLevel));
    t.emplace("cityStars", IntArray(P::CitiesStars));
    t.emplace("techMerc", BoolArray(P::UnitsTechMercenary));
    t.emplace("cityConquered", BoolArray(P::CitiesConquered));
    t.emplace("genBase", Fields({&P::GeneralTechBase_TowerDamage, &P::GeneralTechBase_CatapultDamage,
                                 &P::GeneralTechBase_ArchersRange, &P::GeneralTechBase_ArchersDamage,
                                 &P::GeneralTechBase_WallHp, &P::GeneralTechBase_IncomeColony,
                                 &P::GeneralTechBase_IncomeKill, &P::GeneralTechBase_ExperienceKill}));
    t.emplace("genArmy", Fields({&P::GeneralTechArmy_MeleeDamage, &P::GeneralTechArmy_RangedDamage,
                                 &P::GeneralTechArmy_SiegeDamage, &P::GeneralTechArmy_SiegeHealth,
                                 &P::GeneralTechArmy_SpawnCooldown, &P::GeneralTechArmy_HeroHealth,
                                 &P::GeneralTechArmy_HeroDamage, &P::GeneralTechArmy_MercenaryCost}));
    t.emplace("genPower", Fields({&P::GeneralTechPowers_WarCry, &P::GeneralTechPowers_CatapultsShower,
                                  &P::GeneralTechPowers_ArchersShower}));
    // Cards keep the order in which their members come; the index is not used.
    t.emplace("cardsEffect", Entry{Type::Int, -1, [](int, const Value& v) { P::cardEffectArray.push_back(static_cast<CardEffect>(v.i)); }});
    // With size -1 the reader takes the name with any suffix or none. Effects and grades are
    // matched by position, so the n-th grade belongs to the n-th effect, whatever numbers their
    // names carry.
    t.emplace("cardsGrade", Entry{Type::Int, -1, [](int, const Value& v) { P::cardGradeArray.push_back(static_cast<CardGrade>(v.i)); }});
    t.emplace("tutorialArmy", Entry{Type::Int, 0, [](int, const Value& v) { P::tutorialSpecialArmy = v.i != 0; }});
    t.emplace("tutorialElephant", Entry{Type::Int, 0, [](int, const Value& v) { P::tutorialSpecialElephants = v.i != 0; }});
    // There is no array behind these two: the index becomes part of a store key, and 1000 limits
    // it to 0 to 999.
    t.emplace("tutorialHero", Entry{Type::Int, 1000, [](int i, const Value& v) { Prefs::SetInt(IndexedKey(k::kTutorialHeroPrefix, i), v.i); }});
    t.emplace("tutorialMercenary", Entry{Type::Int, 1000, [](int i, const Value& v) { Prefs::SetInt(IndexedKey(k::kTutorialMercenaryPrefix, i), v.i); }});
    return t;
  }();
  return table;
}

bool ParseValue(Type type, const std::string& text, Value& v) {
  switch (type) {
    case Type::Int: return ParseInt(text, v.i);
    case Type::Float: return ParseFloat(text, v.f);
    case Type::Bool: return ParseBool(text, v.b);
    case Type::Text: v.s = text; return true;
  }
  return false;
}

// Returns false so that a reader can log and leave in one statement. The message promises an
// untouched local game, so call it only before ResetStats.
bool Refuse(const std::string& member, const std::string& why) {
  engine::Log::Error("CLOUD LOAD: member \"" + member + "\": " + why + "; the saved game is refused and the local game stays");
  return false;
}

// Does nothing when no time manager is registered.
void StopTimers() {
  if (auto* m = LanternInjector::the().InjectInstance<LanternTimeManager>()) m->StopSystem();
}

}  // namespace

// --- After a read ---

void PlayerPrefsController::SaveRestoredGame(bool withCards) {
  // Both readers call this last, once the static fields hold the restored game; it writes those
  // fields to the store. The caller holds the flush meanwhile, so the many writes go out together.
  SavePlayerStats();
  SaveDefenceStats();
  SaveGeneralBonus();
  SaveUnitsTech();
  SaveMap();
  SaveCharacters();
  if (withCards) SaveJustCards();  // the older form carries no cards
  // Neither payload form has a member for attack formations, so the 25 stored type and index pairs
  // are removed instead of being carried over from the local game.
  for (int i = 0; i <= 24; ++i) {
    Prefs::DeleteKey(IndexedKey(k::kAttackFormationTypePrefix, i));
    Prefs::DeleteKey(IndexedKey(k::kAttackFormationIndexPrefix, i));
  }
  // A restored game always has its tutorial finished.
  tutorialSteps.fill(true);
  SaveJustTutorial();
}

// --- Writer ---

std::string PlayerPrefsController::CloudSaveWrite() {
  engine::JsonValue o = engine::JsonValue::MakeObject();
  // Members are appended in order; no name repeats, so Set always appends.
  auto str = [&o](const std::string& name, std::string v) { o.Set(name, engine::JsonValue(std::move(v))); };
  // Inside this method the name hides the namespace `stored` that the reader's table uses. The
  // default is written when the key is absent, so the member is always present in the payload.
  auto stored = [&](std::string_view key, int def) { str(std::string(key), Int(Prefs::GetInt(key, def))); };
  auto storedFloat = [&](std::string_view key, float def) { str(std::string(key), FloatText(Prefs::GetFloat(key, def))); };

  // The pack keys' absent defaults are the payload's own (0 and -1, not what their
  // properties read): stored payloads and other copies of the game expect them.
  stored(k::kSecondOfferId, 0);
  str("nextTimeSecondOfferChanges", Prefs::GetString(k::kNextTimeSecondOfferChanges, ""));
  stored(k::kNewOffersToSee, 0);
  stored(k::kGreatestOfferPackPurchased, -1);
  str("catapultSupportBonus", Int(eventCatapultShowerBonusLevel()));
  str("catapultDamageBonus", Int(eventCatapultDamageBonusLevel()));
  str("towerDamageBonus", Int(eventTowerDamageBonusLevel()));
  str("wallHealthBonus", Int(eventWallBonusLevel()));
  str("heroHealthBonus", Int(eventHeroHealthBonusLevel()));
  str("siegeHealthBonus", Int(eventSiegeHealthBonusLevel()));
  stored(k::kChallengesCompleted, 0);
  stored(k::kChallengeActive, 0);
  stored(k::kFixedCurrentChallenge, -1);
  stored(k::kHasWonDaily, 0);
  stored(k::kHasClaimedReward, 0);
  stored(k::kFirstTime, 0);
  stored(k::kNewMission, 0);
  stored(k::kWeekliesCompleted, 0);
  stored(k::kDailiesCompleted, 0);
  stored(k::kCurrentChallengeWave, 0);
  storedFloat(k::kDailyChallengeTimer, 86400);
  stored(k::kTavernNotification, 1);
  stored(k::kChallengeConditionSavedValueInt, 0);
  storedFloat(k::kChallengeConditionSavedValue, 0);
  // Only a stored 1 counts as true, which is what the reader stores for "True".
  str("ChallengeInvertInput", Bool(Prefs::GetInt(k::kChallengeInvertInput, 0) == 1));
  stored(k::kChallengeTutorialDone, 0);
  stored(k::kOpenedOffer, 0);
  str("firstTimeGPGKey", Bool(firstTimeGameServices()));
  stored(k::kCurrentOfferWave, 0);
  stored(k::kCurrentOfferRatio, 0);
  storedFloat(k::kOfferTimeLeft, 0);
  str("lastOffer", Int(lastOfferShown()));
  stored(k::kCurrentOfferIndex, 0);
  stored(k::kIapIndexPurchased, 0);
  str("offerWave", Int(offerWaveCounter()));
  str("rateReminder", Int(rateReminder()));
  stored(k::kVideosSeen, 0);
  str("showInterstitial", Int(iOSModelShowInterstitial()));
  str("selectedLanguage", Prefs::GetString(k::kSelectedLanguage, ""));
  // Tutorial steps go out as JSON numbers, not texts, and have no entry in NameTable;
  // CloudSaveRead picks them up in a loop of its own that accepts both kinds.
  for (int i = 0; i < kTutorialStepCount; ++i) {
    const std::string key = IndexedKey(k::kTutorialStepPrefix, i);
    o.Set(key, engine::JsonValue(Prefs::GetInt(key, 0)));
  }
  str("playTime", FloatText(playTime));
  stored(k::kMajorVersion, 0);
  stored(k::kMinorVersion, 0);
  stored(k::kMicroVersion, 0);
  // The fraction is dropped, so 1234.9 is written as 1234. The clamp keeps the cast inside the int
  // range: 5e9 becomes 2100000000.
  str("playerMoney", Int(static_cast<int>(std::trunc(std::clamp(Prefs::GetFloat(k::kPlayerMoney, 0), -2.1e9f, 2.1e9f)))));
  stored(k::kPlayerGems, 0);
  stored(k::kPlayerWave, 1);
  stored(k::kPlayerExpPoints, 0);
  str("playerLevel", Int(playerLevel));
  str("playerExp", Int(static_cast<int>(std::trunc(std::clamp(playerExp, -2.1e9f, 2.1e9f)))));
  stored(k::kPlayerVictories, 0);
  stored(k::kPlayerVictoriesMap, 0);
  str("wallLvl", Int(WallLvl));
  str("bankLvl", Int(BankLvl));
  str("archersLvl", Int(ArchersLvl));
  stored(k::kRatedGame, 0);
  stored(k::kVipUser, 0);
  // Writes one member per element, with enums and bools as numbers, so a conquered first city
  // gives "cityConquered_0" the text "1". The prefix must end in the underscore at which the
  // reader splits the name.
  auto array = [&](const char* prefix, const auto& a) {
    for (size_t i = 0; i < a.size(); ++i) str(prefix + std::to_string(i), Int(static_cast<int>(a[i])));
  };
  array("heroSelected_", heroeSelected);
  array("heroLvl_", heroeLvl);
  array("towerAmmo_", TowerAmmo);
  str("towerLvl", Int(TowerLvl));
  str("towerSmallLvl", Int(TowerAmmoSmallLvl));
  str("towerBigLvl", Int(TowerAmmoBigLvl));
  array("catapultAmmo_", CatapultAmmo);
  str("catapultLvl", Int(CatapultLvl));
  str("catapultSmallLvl", Int(CatapultAmmoSmallLvl));
  str("catapultBigLvl", Int(CatapultAmmoBigLvl));
  array("techSpear_", UnitsTechSpear);
  array("techMelee_", UnitsTechMelee);
  array("techRanged_", UnitsTechRanged);
  array("techMounted_", UnitsTechMounted);
  array("techSiege_", UnitsTechSiege);
  array("techMerc_", UnitsTechMercenary);
  // The order of these three lists is the payload's index order and must stay in step with the
  // Fields lists in NameTable.
  const int base[] = {GeneralTechBase_TowerDamage, GeneralTechBase_CatapultDamage, GeneralTechBase_ArchersRange,
                      GeneralTechBase_ArchersDamage, GeneralTechBase_WallHp, GeneralTechBase_IncomeColony,
                      GeneralTechBase_IncomeKill, GeneralTechBase_ExperienceKill};
  const int army[] = {GeneralTechArmy_MeleeDamage, GeneralTechArmy_RangedDamage, GeneralTechArmy_SiegeDamage,
                      GeneralTechArmy_SiegeHealth, GeneralTechArmy_SpawnCooldown, GeneralTechArmy_HeroHealth,
                      GeneralTechArmy_HeroDamage, GeneralTechArmy_MercenaryCost};
  const int power[] = {GeneralTechPowers_WarCry, GeneralTechPowers_CatapultsShower, GeneralTechPowers_ArchersShower};
  for (int i = 0; i < 8; ++i) str("genBase_" + std::to_string(i), Int(base[i]));
  for (int i = 0; i < 8; ++i) str("genArmy_" + std::to_string(i), Int(army[i]));
  for (int i = 0; i < 3; ++i) str("genPower_" + std::to_string(i), Int(power[i]));
  array("cityConquered_", CitiesConquered);
  array("cityLvl_", CitiesLevel);
  array("cityStars_", CitiesStars);
  stored(k::kPlayerCards, 0);
  // Effect and grade are written side by side. A card without a grade is written as Bronze,
  // because the reader appends to two separate arrays and a gap would shift the grades of all
  // later cards.
  for (size_t i = 0; i < cardEffectArray.size(); ++i) {
    str("cardsEffect_" + std::to_string(i), Int(static_cast<int>(cardEffectArray[i])));
    const CardGrade g = i < cardGradeArray.size() ? cardGradeArray[i] : CardGrade::Bronze;
    str("cardsGrade_" + std::to_string(i), Int(static_cast<int>(g)));
  }
  str("tutorialArmy", tutorialSpecialArmy ? "1" : "0");
  str("tutorialElephant", tutorialSpecialElephants ? "1" : "0");
  // The number of members follows the configured list of mercenary requirements, not the keys
  // present in the store; an absent key is written as 0.
  for (size_t i = 0; i < ConfigPrefsController::storeRequirementMercenary.size(); ++i)
    str("tutorialMercenary_" + std::to_string(i), Int(Prefs::GetInt(IndexedKey(k::kTutorialMercenaryPrefix, static_cast<int>(i)), 0)));
  stored(k::kTutorialDefendMode, 0);
  stored(k::kTutorialBank, 0);
  str("tavernAlreadyUnlocked", Bool(isTavernUnlocked()));
  return o.Dump();
}

// --- JSON reader ---

bool PlayerPrefsController::CloudSaveRead(const std::string& cloudSave, bool stopSystem) {
  // A saved game is tens of kilobytes; a text far past that is not one of ours.
  constexpr size_t kMaxCloudSaveBytes = 8 * 1024 * 1024;
  // Tested before parsing, so an oversized text costs no parse. Exactly 8388608 bytes still
  // passes.
  if (cloudSave.size() > kMaxCloudSaveBytes)
    return Refuse("(text)", std::to_string(cloudSave.size()) + " bytes, more than the " +
                                std::to_string(kMaxCloudSaveBytes) + " a saved game may have");
  std::string error;
  auto json = engine::JsonValue::Parse(cloudSave, &error);
  if (!json) return Refuse("(text)", "not JSON (" + error + ")");
  if (!json->IsObject()) return Refuse("(text)", "not a JSON object");

  // First the whole text is checked and turned into steps; nothing is touched yet.
  struct Step {
    // Points into the static table, so it stays valid until the steps are applied.
    const Entry* entry;
    int index;
    Value value;
  };
  std::vector<Step> steps;
  const auto& table = NameTable();
  for (const auto& [name, member] : json->members()) {
    // rfind with position 0 tests for a prefix. These members are checked by the second loop,
    // which looks them up by step number.
    if (name.rfind(k::kTutorialStepPrefix, 0) == 0) continue;  // below
    const Entry* entry = nullptr;
    int index = 0;
    if (auto it = table.find(name); it != table.end()) {
      entry = &it->second;
      // A bare "towerAmmo" says nothing about which element it means, so it is passed over and not
      // refused.
      if (entry->size > 0) continue;  // an array's name without its index
    } else if (size_t us = name.find('_'); us != std::string::npos) {
      // The name is cut at its first underscore: "heroLvl_2" is looked up as "heroLvl". A plain
      // entry has size 0 and takes no suffix, so "playerLevel_2" is ignored.
      auto it2 = table.find(name.substr(0, us));
      if (it2 == table.end() || it2->second.size == 0) continue;
      entry = &it2->second;
      // The index ends at a second underscore if there is one, so "heroLvl_2_x" still means
      // element 2.
      const size_t next = name.find('_', us + 1);
      const std::string idx = name.substr(us + 1, next == std::string::npos ? std::string::npos : next - us - 1);
      // An index that is not a number is ignored in the same way. genBase has 8 fields, so
      // "genBase_8" is skipped and the rest of the payload still loads.
      if (entry->size > 0 && (!ParseInt(idx, index) || index < 0 || index >= entry->size)) continue;  // out of bounds: ignored
    } else {
      // Unknown names are skipped, so members this table does not list do not block a load.
      continue;
    }
    // The one-byte text "\x01" marks a member that is neither text nor number, such as a JSON
    // true, null or list; the test below refuses it, even for a Bool entry.
    const std::string text = member.IsString() ? member.AsString() : member.IsNumber() ? member.Dump() : std::string("\x01");
    Value v;
    // One bad value in a known member refuses the whole payload. At this point only local steps
    // have been collected, so there is nothing to undo.
    if (text == "\x01" || !ParseValue(entry->type, text, v)) return Refuse(name, "\"" + (member.IsString() ? text : member.Dump()) + "\" is not a valid value");
    steps.push_back({entry, index, std::move(v)});
  }
  std::vector<std::pair<int, int>> tutorial;
  for (int i = 0; i < kTutorialStepCount; ++i) {
    const std::string key = IndexedKey(k::kTutorialStepPrefix, i);
    const engine::JsonValue* m = json->Find(key);
    // A step missing from the payload is no error; it simply adds nothing to the list.
    if (!m) continue;
    int v = 0;
    const std::string text = m->IsString() ? m->AsString() : m->Dump();
    // ParseInt sees the number's own text, so a fraction such as 1.5 is refused here and not
    // rounded.
    if (!(m->IsNumber() || m->IsString()) || !ParseInt(text, v)) return Refuse(key, "\"" + text + "\" is not a whole number");
    tutorial.emplace_back(i, v);
  }

  // Then the saved game is replaced, as one commit of the store.
  ++flushHold_;
  if (stopSystem) StopTimers();
  // Everything is reset first, so a member the payload lacks ends with its reset value and not
  // with a leftover of the local game.
  ResetStats(true);
  // The card entries append, so without this the restored cards would be added behind the ones
  // already held.
  cardEffectArray.clear();
  cardGradeArray.clear();
  // Steps run in payload order, which is what keeps the cards in their saved order.
  for (const Step& s : steps) s.entry->apply(s.index, s.value);
  for (auto [i, v] : tutorial) Prefs::SetInt(IndexedKey(k::kTutorialStepPrefix, i), v);
  SaveRestoredGame(true);
  // A caller that left the timers running needs them refreshed, because the values under them have
  // just been replaced.
  if (!stopSystem)
    if (auto* m = LanternInjector::the().InjectInstance<LanternTimeManager>()) m->RefreshSystem();
  // Releases the hold before flushing. No return lies between raising and lowering the counter; an
  // early exit added there would leave the hold in place.
  --flushHold_;
  FlushNow();
  return true;
}

// --- The older ';' reader ---

bool PlayerPrefsController::CloudSaveRead_Legacy(const std::string& cloudSave) {
  std::vector<std::string> v;
  {
    std::stringstream s(cloudSave);
    std::string f;
    // Empty fields are dropped, so "5;;7" gives two values and the positions below count filled
    // fields only.
    while (std::getline(s, f, ';'))
      if (!f.empty()) v.push_back(f);
  }
  // A longer text is accepted, and the values after the first 289 are ignored.
  if (v.size() < 289) return Refuse("(text)", "an older saved game has " + std::to_string(v.size()) + " values, not 289");
  // Indexed by position in the text. Slots 0 and 4 stay 0, because money and experience are parsed
  // as floats into their own variables.
  std::vector<int> ints(289, 0);
  float money = 0, exp = 0;
  // All 289 positions must parse before the reset further down, so a bad one leaves the local game
  // as it was.
  for (int i = 0; i < 289; ++i) {
    const bool isFloat = i == 0 || i == 4;
    const bool ok = isFloat ? ParseFloat(v[i], i == 0 ? money : exp) : ParseInt(v[i], ints[i]);
    if (!ok) return Refuse("position " + std::to_string(i), "\"" + v[i] + "\" is not a number");
  }

  ++flushHold_;
  StopTimers();
  // The bank level and the city stars have no position in this form, so they keep what the reset
  // leaves.
  ResetStats(true);
  // Through the signalling setter, as the older reader did: the reset removed the stored
  // money, so the whole amount is announced as gained.
  playerMoney(money);
  playerWave(ints[1]);
  playerExpPoints(ints[2]);
  playerLevel = ints[3];
  playerExp = exp;
  WallLvl = ints[5];
  ArchersLvl = ints[6];
  // From here on each block starts where the one before it ended: two heroes from 7, four hero
  // levels from 9, six ammunition slots from 13, then the tower level at 19. Changing one count or
  // offset misplaces everything after it.
  for (int i = 0; i < 2; ++i) heroeSelected[i] = static_cast<HeroeType>(ints[7 + i]);
  for (int i = 0; i < 4; ++i) heroeLvl[i] = ints[9 + i];
  for (int i = 0; i < 6; ++i) TowerAmmo[i] = static_cast<TowerAmmoType>(ints[13 + i]);
  TowerLvl = ints[19];
  TowerAmmoSmallLvl = ints[20];
  TowerAmmoBigLvl = ints[21];
  for (int i = 0; i < 2; ++i) CatapultAmmo[i] = static_cast<CatapultAmmoType>(ints[22 + i]);
  CatapultLvl = ints[24];
  CatapultAmmoSmallLvl = ints[25];
  CatapultAmmoBigLvl = ints[26];
  for (int i = 0; i < 7; ++i) UnitsTechSpear[i] = ints[27 + i];
  for (int i = 0; i < 10; ++i) UnitsTechMelee[i] = ints[34 + i];
  for (int i = 0; i < 5; ++i) UnitsTechRanged[i] = ints[44 + i];
  for (int i = 0; i < 4; ++i) UnitsTechMounted[i] = ints[49 + i];
  for (int i = 0; i < 4; ++i) UnitsTechSiege[i] = ints[53 + i];
  for (int i = 0; i < 9; ++i) UnitsTechMercenary[i] = ints[57 + i] != 0;
  int* base[] = {&GeneralTechBase_TowerDamage, &GeneralTechBase_CatapultDamage, &GeneralTechBase_ArchersRange,
                 &GeneralTechBase_ArchersDamage, &GeneralTechBase_WallHp, &GeneralTechBase_IncomeColony,
                 &GeneralTechBase_IncomeKill, &GeneralTechBase_ExperienceKill};
  int* army[] = {&GeneralTechArmy_MeleeDamage, &GeneralTechArmy_RangedDamage, &GeneralTechArmy_SiegeDamage,
                 &GeneralTechArmy_SiegeHealth, &GeneralTechArmy_SpawnCooldown, &GeneralTechArmy_HeroHealth,
                 &GeneralTechArmy_HeroDamage, &GeneralTechArmy_MercenaryCost};
  // Base upgrades take positions 66 to 73, army upgrades 74 to 81 and powers 82 to 84, in the
  // order of the JSON form's lists.
  for (int i = 0; i < 8; ++i) *base[i] = ints[66 + i];
  for (int i = 0; i < 8; ++i) *army[i] = ints[74 + i];
  GeneralTechPowers_WarCry = ints[82];
  GeneralTechPowers_CatapultsShower = ints[83];
  GeneralTechPowers_ArchersShower = ints[84];
  for (int i = 0; i < 100; ++i) CitiesConquered[i] = ints[85 + i] != 0;
  for (int i = 0; i < 100; ++i) CitiesLevel[i] = ints[185 + i];
  // The city levels end at 284. Positions 285 and 286 must be whole numbers as well, but they are
  // not applied.
  tutorialSpecialArmy = ints[287] != 0;
  tutorialSpecialElephants = ints[288] != 0;
  SaveRestoredGame(false);
  --flushHold_;
  FlushNow();
  return true;
}

}  // namespace castra

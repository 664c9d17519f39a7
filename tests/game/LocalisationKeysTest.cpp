// Every text key the game asks for has an English text, and the Spanish table follows it.
// The keys are read from the sources ("SECTION/key" literals), from the data files (hero
// names, tips, changelogs) and, for keys built by joining a prefix and a part, from the
// explicit list below, whose counts come from the game's own tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/data/Json.h"
#include "state/CardBase.h"
#include "state/PlayerPrefsController.h"
#include "support/GameSources.h"
#include "tavern/TavernResources.h"

namespace castra {
namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, std::string>;
using Places = std::map<std::string, std::string>;  // key -> where it was first seen

const fs::path kRoot = CASTRA_SOURCE_DIR;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Table LoadTable(const std::string& language) {
  Table t;
  const fs::path p = kRoot / "data" / "Localization" / (language + ".json");
  auto j = engine::JsonValue::Parse(Read(p));
  EXPECT_TRUE(j && j->IsObject()) << p;
  if (!j) return t;
  for (const auto& [k, v] : j->members()) t[k] = v.AsString();
  return t;
}

// "UI/" is the root of window resources, not a text section.
bool TextSection(const std::string& literal) { return literal.rfind("UI/", 0) != 0; }

// Prefixes the code joins with a part; each lists every key it can make.
std::map<std::string, std::vector<std::string>> JoinedKeys() {
  auto numbered = [](size_t n, const std::string& suffix = "") {
    std::vector<std::string> v;
    for (size_t i = 0; i < n; ++i) v.push_back(std::to_string(i) + suffix);
    return v;
  };
  using P = PlayerPrefsController;
  std::map<std::string, std::vector<std::string>> out;
  out["CARDS/card_effect_"] = numbered(static_cast<size_t>(kCardEffectLast));  // effect - 1
  std::vector<std::string> skills = numbered(3, "_title");
  for (const std::string& d : numbered(3, "_description")) skills.push_back(d);
  out["GENERAL/skill"] = skills;
  out["GENERAL/base"] = numbered(8, "_title");
  out["GENERAL/army"] = numbered(8, "_title");
  // The unit technologies name each tier by the family's prefix and the tier's index.
  out["UNITS/melee"] = numbered(P::UnitsTechMelee.size());
  out["UNITS/spear"] = numbered(P::UnitsTechSpear.size());
  out["UNITS/ranged"] = numbered(P::UnitsTechRanged.size());
  out["UNITS/mounted"] = numbered(P::UnitsTechMounted.size());
  out["UNITS/siege"] = numbered(P::UnitsTechSiege.size());
  // Every step window the tour can show carries its step's text.
  TavernResources::Register();
  std::vector<std::string> steps;
  for (int s = 0; s <= 27; ++s)
    if (engine::Resources::HasFactory("Canvas/Tutorial/CanvasTutorial_" + std::to_string(s))) steps.push_back(std::to_string(s));
  out["TUTORIAL/step_"] = steps;
  // Offer packs are titled by their lower-cased name (the remote defaults list them).
  std::vector<std::string> packs;
  auto j = engine::JsonValue::Parse(Read(kRoot / "data" / "Data" / "RemoteConfigDefaults.json"));
  if (j)
    for (const auto& [k, v] : j->members())
      if (k.rfind("offer_pack_", 0) == 0 && v.IsObject() && v["name"].IsString()) {
        std::string name = v["name"].AsString();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        packs.push_back(name);
      }
  EXPECT_FALSE(packs.empty());
  out["STORE/"] = packs;
  return out;
}

// Key literals of the sources: whole keys, and prefixes that are joined with something.
void ScanSources(Places& keys, Places& prefixes) {
  static const std::regex literal(R"re("([A-Z][A-Z_]*/[A-Za-z0-9_]*)"(\s*\+)?)re");
  static const std::regex wholeKey(R"re([A-Z][A-Z_]*/[a-z0-9][A-Za-z0-9_]*)re");
  for (const test::SourceFile& f : test::ReadSources(kRoot, {"app", "battle", "devtools", "engine", "framework", "game",
                                                             "interface", "map", "progression", "services", "state",
                                                             "tavern", "ui"})) {
    for (size_t n = 0; n < f.lines.size(); ++n) {
      const std::string& code = f.lines[n];
      if (code.find('/') == std::string::npos) continue;
      const std::string where = f.path + ":" + std::to_string(n + 1);
      for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
        const std::string text = (*it)[1];
        if (!TextSection(text)) continue;
        if ((*it)[2].matched)
          prefixes.emplace(text, where);
        else if (std::regex_match(text, wholeKey))
          keys.emplace(text, where);
      }
    }
  }
}

void ScanData(const engine::JsonValue& v, const std::string& where, Places& keys) {
  static const std::regex wholeKey(R"re([A-Z][A-Z_]*/[a-z0-9][A-Za-z0-9_]*)re");
  if (v.IsString() && std::regex_match(v.AsString(), wholeKey) && TextSection(v.AsString())) keys.emplace(v.AsString(), where);
  for (const auto& e : v.elements()) ScanData(e, where, keys);
  for (const auto& [k, m] : v.members()) ScanData(m, where, keys);
}

TEST(LocalisationKeysTest, EveryKeyOfTheCodeAndTheDataHasItsEnglishTextAndSpanishFollows) {
  const Table english = LoadTable("English");
  const Table spanish = LoadTable("Spanish");
  ASSERT_FALSE(english.empty());

  Places keys, prefixes;
  ScanSources(keys, prefixes);
  for (const auto& e : fs::recursive_directory_iterator(kRoot / "data")) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    if (e.path().parent_path().filename() == "Localization") continue;
    auto j = engine::JsonValue::Parse(Read(e.path()));
    if (j) ScanData(*j, fs::relative(e.path(), kRoot).string(), keys);
  }
  // The scan must see the usual kinds of keys, or it sees nothing at all.
  for (const char* k : {"NORMAL/max_big", "HEROES/name_vesta", "TIPS/tip_gate", "MAP/empire_complete"})
    EXPECT_TRUE(keys.count(k)) << k << " was not found by the scan";

  const auto joined = JoinedKeys();
  for (const auto& [prefix, where] : prefixes) {
    auto it = joined.find(prefix);
    if (it == joined.end()) {
      ADD_FAILURE() << where << ": the key prefix \"" << prefix << "\" is joined with a part this test does not list";
      continue;
    }
    for (const std::string& part : it->second) keys.emplace(prefix + part, where + " (" + prefix + " + " + part + ")");
  }
  // A prefix kept in a table and joined later (the unit families) is no key of its own.
  for (const auto& [prefix, parts] : joined) {
    auto it = keys.find(prefix);
    if (it == keys.end() || english.count(prefix)) continue;
    for (const std::string& part : parts) keys.emplace(prefix + part, it->second + " (" + prefix + " + " + part + ")");
    keys.erase(it);
  }

  std::vector<std::string> spanishMissing;
  for (const auto& [key, where] : keys) {
    EXPECT_TRUE(english.count(key)) << where << ": \"" << key << "\" has no English text";
    if (!spanish.count(key)) spanishMissing.push_back(key + " (" + where + ")");
  }
  std::cout << "[ LOCALE ] " << keys.size() << " keys; " << spanishMissing.size()
            << " fall back to English in Spanish\n";
  for (const std::string& k : spanishMissing) std::cout << "[ LOCALE ]   " << k << "\n";
  RecordProperty("spanishFallbacks", static_cast<int>(spanishMissing.size()));

  // Both tables place the same arguments, and Spanish has no key that English lacks.
  static const std::regex placeholder(R"re(\{[0-9]+\})re");
  auto args = [](const std::string& text) {
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) out.insert(it->str());
    return out;
  };
  for (const auto& [key, text] : spanish) {
    auto en = english.find(key);
    if (en == english.end()) {
      ADD_FAILURE() << "Spanish has \"" << key << "\", which English lacks";
      continue;
    }
    EXPECT_EQ(args(text), args(en->second)) << key;
    EXPECT_FALSE(text.empty()) << key;
  }
}

}  // namespace
}  // namespace castra

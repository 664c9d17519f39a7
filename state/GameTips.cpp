/*
 * Builds the list of loading-screen tips from a data asset and turns a tip's translation keys into
 * upper-cased text on request, so the text follows the language current at that call.
 */
#include "state/GameTips.h"

#include <cctype>

#include "engine/data/DataFile.h"
#include "engine/i18n/Localization.h"

namespace castra {

namespace {
// Upper case by byte: the tips' own letters are ASCII, others pass through unchanged.
std::string Upper(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 128) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::string GameTips::TranslateTip() {
  tip = Upper(engine::Localization::Get(tipBodyTranslation));
  return tip;
}

std::string GameTips::TranslateTitle() const { return Upper(engine::Localization::Get(tipTitleTranslation)); }

std::vector<GameTips> GameTips::Load() {
  std::vector<GameTips> tips;
  engine::DataFile f = engine::DataFile::Load("Data/GameTips");
  const engine::JsonValue& list = f.root()["tips"];
  // The ok() test sits in the loop condition, so a failed load runs no pass and returns an empty
  // list.
  for (size_t i = 0; f.ok() && i < list.size(); ++i)
    tips.push_back(GameTips{"", list[i]["body"].AsString(), list[i]["title"].AsString()});
  return tips;
}

}  // namespace castra

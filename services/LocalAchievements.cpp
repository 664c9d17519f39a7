/*
 * Holds the unlocked achievement indexes in a set and mirrors them to a JSON file. The constructor
 * loads the file once, and from then on the set is what counts. Each new unlock writes the whole
 * set out again.
 */
#include "services/LocalAchievements.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/data/Json.h"

namespace castra {

LocalAchievements::LocalAchievements(std::string folder) {
  if (folder.empty()) folder = engine::Paths::DataFolder();
  path_ = folder + "/" + FILE_NAME;
  std::ifstream in(path_);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto v = engine::JsonValue::Parse(text.str(), &error);
  const engine::JsonValue* list = v ? v->Find("unlocked") : nullptr;
  if (!list || !list->IsArray()) {
    engine::Log::Error("ACHIEVEMENTS - " + path_ + " is unreadable (" + error + "); starting empty");
    return;
  }
  for (const engine::JsonValue& e : list->elements()) {
    const int i = e.AsInt(-1);
    // Valid indexes run from 0 to 18; an entry such as 19 is dropped, and duplicates merge in the
    // set.
    if (i >= 0 && i < kCount) unlocked_.insert(i);
  }
}

void LocalAchievements::UnlockAchievement(int index) {
  if (index < 0 || index >= kCount) {
    engine::Log::Error("ACHIEVEMENTS - no achievement " + std::to_string(index));
    return;
  }
  // Unlocking the same index again changes nothing, so the file is not written.
  if (!unlocked_.insert(index).second) return;
  Write();
}

void LocalAchievements::Write() const {
  engine::JsonValue list = engine::JsonValue::MakeArray();
  for (int i : unlocked_) list.Append(i);
  engine::JsonValue root = engine::JsonValue::MakeObject();
  root.Set("unlocked", list);
  // The record is written beside the old one and renamed over it, so a failed write leaves the
  // previous record whole. The inner block closes the stream before the rename.
  const std::string tmp = path_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << root.Dump(2) << "\n";
    if (!out) {
      engine::Log::Error("ACHIEVEMENTS - cannot write " + tmp);
      return;
    }
  }
  if (std::rename(tmp.c_str(), path_.c_str()) != 0) engine::Log::Error("ACHIEVEMENTS - cannot replace " + path_);
}

}  // namespace castra

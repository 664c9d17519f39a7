#pragma once
// Commands on the whole saved game: read a payload text, copy the current one, a sample
// advanced save, and three local slots. Every payload goes through the validating reader:
// a text it refuses changes nothing and the game goes on.
#include <string>

#include "devtools/AbstractCommanderHolder.h"

namespace castra {

class DebugSavegameCommand : public AbstractCommanderHolder {
 public:
  DebugSavegameCommand();
  std::string typeName() const override { return "DebugSavegameCommand"; }

  void CMD_LoadJSONSave(const std::string& json);
  void CMD_CopySaveString();
  void CMD_SetMapSave();
  void SaveLocalSlot(int n);
  void LoadLocalSlot(int n);
  // An advanced player's saved game, as a payload text.
  static std::string SampleMapSave();
};

}  // namespace castra

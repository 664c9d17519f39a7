#pragma once
// Commands on the store, the tutorial flags, the play time and the cloud saved games. An
// overwrite of a cloud saved game writes the text it was started with, even when a second
// overwrite starts before the first one's open has answered.
#include <string>

#include "devtools/AbstractCommanderHolder.h"

namespace castra {

class DebugTutorialCommand : public AbstractCommanderHolder {
 public:
  DebugTutorialCommand();
  std::string typeName() const override { return "DebugTutorialCommand"; }

  std::string tutorialPrefix = "tutorialStep_";
  int tutorialSteps = 27;
  // The text of the last overwrite started.
  static inline std::string dataString;

  void CMD_ClearPlayerPrefs();
  void CMD_ResetSave();
  void CMD_SkipAllTutorials();
  void CMD_ResetAllTutorials();
  void CMD_ResetTutorialWaves();
  void CMD_SetPlayTime(float value);
  void CMD_ForceCloudSave();
  void CMD_ClearLegacyCloudSave(const std::string& cloudSaveData);
  void CMD_ClearCloudSave(const std::string& cloudSaveData);

  // Opens the saved game `name` and commits `text` to it, logging each outcome.
  static void OverwriteCloudSave(const std::string& name, const std::string& text);
};

}  // namespace castra

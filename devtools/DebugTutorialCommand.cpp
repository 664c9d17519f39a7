/*
 * Resets or overwrites stored progress: the prefs, the tutorial flags, the play time and the cloud
 * saves. The local commands write straight to the prefs or to PlayerPrefsController. The two cloud
 * clearing commands differ only in the snapshot name and share OverwriteCloudSave, which opens the
 * snapshot and, once that is answered, commits the given text.
 */
#include "devtools/DebugTutorialCommand.h"

#include <memory>

#include "engine/Prefs.h"
#include "framework/LanternInjector.h"
#include "services/IGameServices.h"
#include "services/LanternEngineGameServices.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
const char* kFailed = "FAILED TO CLEAR GOOGLE PLAY CLOUD SAVE";
}  // namespace

DebugTutorialCommand::DebugTutorialCommand() {
  tabName = "Tutorial";
  Command("CMD_ClearPlayerPrefs", [this] { CMD_ClearPlayerPrefs(); });
  Command("CMD_ResetSave", [this] { CMD_ResetSave(); });
  Command("CMD_SkipAllTutorials", [this] { CMD_SkipAllTutorials(); });
  Command("CMD_ResetAllTutorials", [this] { CMD_ResetAllTutorials(); });
  Command("CMD_ResetTutorialWaves", [this] { CMD_ResetTutorialWaves(); });
  Command<float>("CMD_SetPlayTime", [this](float v) { CMD_SetPlayTime(v); });
  Command("CMD_ForceCloudSave", [this] { CMD_ForceCloudSave(); });
  Command<std::string>("CMD_ClearLegacyCloudSave", [this](const std::string& v) { CMD_ClearLegacyCloudSave(v); });
  Command<std::string>("CMD_ClearCloudSave", [this](const std::string& v) { CMD_ClearCloudSave(v); });
}

// This covers everything in the prefs, including the local save slots that DebugSavegameCommand
// keeps there.
void DebugTutorialCommand::CMD_ClearPlayerPrefs() { engine::Prefs::DeleteAll(); }
void DebugTutorialCommand::CMD_ResetSave() { P::ResetStats(true); }

void DebugTutorialCommand::CMD_SkipAllTutorials() {
  // The bound is inclusive: with tutorialSteps at 27 this writes 28 flags, tutorialStep_0 to
  // tutorialStep_27. CMD_ResetAllTutorials has to cover the same range to undo it.
  for (int i = 0; i <= tutorialSteps; ++i) engine::Prefs::SetInt(tutorialPrefix + std::to_string(i), 1);
}

void DebugTutorialCommand::CMD_ResetAllTutorials() {
  for (int i = 0; i <= tutorialSteps; ++i) engine::Prefs::SetInt(tutorialPrefix + std::to_string(i), 0);
}

void DebugTutorialCommand::CMD_ResetTutorialWaves() {
  // Only the two values in memory change here; this command does not save them.
  P::tutorialSpecialArmy = false;
  P::tutorialSpecialElephants = false;
}

void DebugTutorialCommand::CMD_SetPlayTime(float value) { P::playTime = value; }

void DebugTutorialCommand::CMD_ForceCloudSave() {
  auto* engine = LanternInjector::the().InjectInstance<ILanternEngine>();
  if (!engine) {
    Error("DEVTOOLS - CMD_ForceCloudSave: no engine to save with");
    return;
  }
  engine->CloudSaveGame({});
}

void DebugTutorialCommand::CMD_ClearLegacyCloudSave(const std::string& cloudSaveData) {
  OverwriteCloudSave(LanternEngineGameServices::ApplicationIdentifier(), cloudSaveData);
}

// The suffix keeps this snapshot apart from the legacy one, which uses the bare application
// identifier.
void DebugTutorialCommand::CMD_ClearCloudSave(const std::string& cloudSaveData) {
  OverwriteCloudSave(LanternEngineGameServices::ApplicationIdentifier() + "_nv", cloudSaveData);
}

// Works in two asynchronous steps, open then commit, so it returns before the outcome is known and
// the log is the only report. Without a platform it stops before opening anything.
void DebugTutorialCommand::OverwriteCloudSave(const std::string& name, const std::string& text) {
  dataString = text;
  Info("CLEARING GOOGLE PLAY CLOUD SAVE");
  auto* services = LanternInjector::the().InjectInstance<LanternEngineGameServices>();
  std::shared_ptr<IGameServices> platform = services ? services->platform : nullptr;
  if (!platform) {
    Error(std::string("DEVTOOLS - no game services to overwrite \"") + name + "\"; " + kFailed);
    return;
  }
  // Weakly held: an answer that comes after the platform has gone commits nothing.
  std::weak_ptr<IGameServices> weak = platform;
  // The lambda holds its own copies of name and text. It must not read dataString, which a second
  // overwrite may have replaced by the time this open is answered.
  platform->OpenSnapshot(name, SnapshotConflictPolicy::MostRecentlySaved,
                         [weak, name, text](SnapshotOpen opened) {
                           // Locking gives a strong hold that keeps the platform alive until
                           // CommitSnapshot has been called. A failed open and a vanished platform
                           // end in the same message.
                           std::shared_ptr<IGameServices> platform = weak.lock();
                           if (!opened.ok || !platform) {
                             Info(kFailed);
                             return;
                           }
                           SnapshotMetadata metadata;
                           metadata.description = "";
                           metadata.playedSeconds = 0;
                           platform->CommitSnapshot(name, text, metadata, [](bool ok) {
                             Info(ok ? "GOOGLE PLAY CLOUD SAVE CLEARED!" : kFailed);
                           });
                         });
}

}  // namespace castra

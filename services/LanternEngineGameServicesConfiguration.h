#pragma once
// The game-services settings, beside the engine (scene data).
#include <string>
#include <vector>

#include "engine/Component.h"

namespace castra {

class LanternEngineGameServicesConfiguration : public engine::Component {
 public:
  bool enableGameServices = true;
  bool debugGameServices = false;
  bool debugGameServicesPlugin = false;
  bool gameServicesSilentLogIn = true;
  std::vector<std::string> leaderboardID;
  std::vector<std::string> achievementsID;
  bool enableCloudSaving = true;
};

}  // namespace castra

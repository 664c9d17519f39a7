#pragma once
// Which command holders show their tab in the command panel, chosen in the console's
// settings and kept in "CommanderConfiguration.json".
#include <string>
#include <vector>

namespace castra {

struct CommanderConfiguration {
  // Whether a load has been done. A missing file loads as the defaults and still counts:
  // otherwise every tab refresh would reload and drop what the console's switches set.
  bool loaded = false;
  std::vector<std::string> enabledDebugCommands;

  static std::string filePath();
  static CommanderConfiguration LoadCommanderConfiguration();
  void SaveCommanderConfiguration() const;
  bool IsEnabled(const std::string& holderType) const;
  // Switching on appends the name; switching off removes every entry equal to it.
  void SetEnabled(const std::string& holderType, bool on);
};

}  // namespace castra

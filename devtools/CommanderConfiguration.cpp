/*
 * Reads, writes and edits the list of holder type names whose tabs are shown, going through
 * DeveloperFile for the JSON.
 */
#include "devtools/CommanderConfiguration.h"

#include <algorithm>

#include "devtools/DeveloperFile.h"

namespace castra {

std::string CommanderConfiguration::filePath() { return DeveloperFile::PathOf("CommanderConfiguration.json"); }

CommanderConfiguration CommanderConfiguration::LoadCommanderConfiguration() {
  CommanderConfiguration c;
  c.loaded = true;
  auto json = DeveloperFile::ReadObject(filePath());
  // With no readable object the list stays empty, so IsEnabled is false for every holder.
  if (!json) return c;
  if (const engine::JsonValue* list = json->Find("enabledDebugCommands"))
    for (const engine::JsonValue& name : list->elements())
      if (name.IsString()) c.enabledDebugCommands.push_back(name.AsString());
  return c;
}

void CommanderConfiguration::SaveCommanderConfiguration() const {
  engine::JsonValue json = engine::JsonValue::MakeObject();
  // Written for the file only: loading sets the flag itself and does not read this key.
  json.Set("loaded", loaded);
  engine::JsonValue list = engine::JsonValue::MakeArray();
  for (const std::string& name : enabledDebugCommands) list.Append(name);
  json.Set("enabledDebugCommands", std::move(list));
  DeveloperFile::Write(filePath(), json);
}

bool CommanderConfiguration::IsEnabled(const std::string& holderType) const {
  return std::find(enabledDebugCommands.begin(), enabledDebugCommands.end(), holderType) !=
         enabledDebugCommands.end();
}

void CommanderConfiguration::SetEnabled(const std::string& holderType, bool on) {
  if (on) {
    // No duplicate check: switching on twice stores two entries, and one switch off removes both.
    enabledDebugCommands.push_back(holderType);
    return;
  }
  std::erase(enabledDebugCommands, holderType);
}

}  // namespace castra

/*
 * Maps the debug flags to JSON members and back through one table of names and member pointers,
 * which loading, saving and lookup by name all walk. Nothing is cached: a load builds a new object
 * from the file, and a changed flag reaches the file when the caller saves.
 */
#include "devtools/DebugConfiguration.h"

#include "devtools/DeveloperFile.h"

namespace castra {

const std::array<DebugConfiguration::Field, 11>& DebugConfiguration::Fields() {
  using D = DebugConfiguration;
  // A new flag needs its entry here and a higher count in both array types. A count raised without
  // an entry leaves a null member pointer for the loops to dereference.
  static const std::array<Field, 11> fields{{
      {"debugEnabled", &D::debugEnabled},
      {"debugGeoLocation", &D::debugGeoLocation},
      {"debugLocalNotifications", &D::debugLocalNotifications},
      {"debugTimeRetriever", &D::debugTimeRetriever},
      {"debugFirebase", &D::debugFirebase},
      {"debugFirebaseRemoteConfig", &D::debugFirebaseRemoteConfig},
      {"debugGooglePlayGames", &D::debugGooglePlayGames},
      {"debugGameCenter", &D::debugGameCenter},
      {"debugInternalGooglePlayGames", &D::debugInternalGooglePlayGames},
      {"debugAds", &D::debugAds},
      {"debugIAPs", &D::debugIAPs},
  }};
  return fields;
}

std::string DebugConfiguration::filePath() { return DeveloperFile::PathOf("DebugConfiguration.json"); }

DebugConfiguration DebugConfiguration::LoadDebugConfiguration() {
  DebugConfiguration c;
  auto json = DeveloperFile::ReadObject(filePath());
  if (!json) return c;
  for (const Field& f : Fields())
    if (const engine::JsonValue* v = json->Find(std::string(f.name))) c.*f.flag = v->AsBool(false);
  return c;
}

void DebugConfiguration::SaveDebugConfiguration() const {
  engine::JsonValue json = engine::JsonValue::MakeObject();
  for (const Field& f : Fields()) json.Set(std::string(f.name), this->*f.flag);
  DeveloperFile::Write(filePath(), json);
}

// Changes this object only. The name must match exactly, case included.
bool DebugConfiguration::ChangeDebugValue(bool value, std::string_view field) {
  for (const Field& f : Fields())
    if (f.name == field) {
      this->*f.flag = value;
      return true;
    }
  return false;
}

}  // namespace castra

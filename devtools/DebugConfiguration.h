#pragma once
// The developer debug flags, shown as switches in the console's settings and kept in
// "DebugConfiguration.json". Nothing else in the game reads them.
#include <array>
#include <string>
#include <string_view>

namespace castra {

struct DebugConfiguration {
  bool debugEnabled = false;
  bool debugGeoLocation = false;
  bool debugLocalNotifications = false;
  bool debugTimeRetriever = false;
  bool debugFirebase = false;
  bool debugFirebaseRemoteConfig = false;
  bool debugGooglePlayGames = false;
  bool debugGameCenter = false;
  bool debugInternalGooglePlayGames = false;
  bool debugAds = false;
  bool debugIAPs = false;

  struct Field {
    std::string_view name;
    bool DebugConfiguration::*flag;
  };
  // The flags in field order: the file's members and the switches follow it.
  static const std::array<Field, 11>& Fields();

  static std::string filePath();
  // All false when the file is missing or unreadable; members the file lacks stay false.
  static DebugConfiguration LoadDebugConfiguration();
  void SaveDebugConfiguration() const;
  // Sets the flag of that name; false for a name that is none of them.
  bool ChangeDebugValue(bool value, std::string_view field);
};

}  // namespace castra

#pragma once
// Facts about the device the game runs on. The desktop fills them at start; tests set them.
#include <string>
#include <vector>

namespace engine {

enum class Connectivity { NotReachable, ViaCarrier, ViaLocalArea };

// The package identifier as published, and the one every developer build carries instead.
inline constexpr const char* kPublishedApplicationId = "org.castra.game";
inline constexpr const char* kDeveloperApplicationId = "org.castra.game.dev";
const char* BuildApplicationId();

struct DeviceInfo {
  std::string model = "Desktop";
  int apiLevel = 30;
  std::string culture = "en-US";  // number culture for shown numbers
  std::string uniqueId = "desktop-0000";  // the desktop's: one per install, see ReadDesktop
  std::string appVersion = "1.0.0";
  // The package identifier this build carries: the published one only in a build made
  // with CASTRA_RELEASE_PACKAGE, another in every developer build.
  std::string applicationId = BuildApplicationId();
  std::string platform = "Desktop";
  std::string systemLanguage = "English";
  Connectivity connectivity = Connectivity::ViaLocalArea;
  // On the desktop the last network call says whether the network is there; tests set
  // `connectivity` themselves.
  bool connectivityFromNetwork = false;
  bool debugBuild = false;
  bool windowed = false;  // a window shows the game: someone can press its dialogs
  std::vector<std::string> installedPackages;  // the package names of installed apps
};

class Device {
 public:
  static DeviceInfo& Info();
  static void Reset() { Info() = DeviceInfo{}; }
  // The desktop's own facts: the install's id (made once, at random, and kept as
  // "device_id" in `dataFolder`), the culture and language of the environment (LC_ALL,
  // then LC_MESSAGES, then LANG; "C" or none keeps the defaults), and connectivity as the
  // network calls find it.
  static void ReadDesktop(const std::string& dataFolder);
  // A network call reached its server (or did not): the connectivity the device reports,
  // when it follows the network.
  static void NoteNetworkCall(bool reached);
  // "es_ES.UTF-8" -> "es-ES"; "" for "C", "POSIX" or nothing usable.
  static std::string CultureOfLocale(const std::string& locale);
  // The language's English name ("Spanish") by its code; "Unknown" for another.
  static std::string LanguageOfCulture(const std::string& culture);
};

}  // namespace engine

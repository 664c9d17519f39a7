#pragma once
// Facts about the device the game runs on. The desktop fills them at start; tests set them.
#include <string>
#include <vector>

namespace engine {

enum class Connectivity { NotReachable, ViaCarrier, ViaLocalArea };

const char* BuildApplicationId();

struct DeviceInfo {
  std::string model = "Desktop";
  int apiLevel = 30;
  std::string culture = "en-US";  // number culture for shown numbers
  std::string uniqueId = "desktop-0000";
  std::string appVersion = "1.0.0";
  // The package identifier this build carries: the published one only in a build made
  // with CASTRA_RELEASE_PACKAGE, another in every developer build.
  std::string applicationId = BuildApplicationId();
  std::string platform = "Desktop";
  std::string systemLanguage = "English";
  Connectivity connectivity = Connectivity::ViaLocalArea;
  bool debugBuild = false;
  bool windowed = false;  // a window shows the game: someone can press its dialogs
  std::vector<std::string> installedPackages;  // the package names of installed apps
};

class Device {
 public:
  static DeviceInfo& Info();
  static void Reset() { Info() = DeviceInfo{}; }
};

}  // namespace engine

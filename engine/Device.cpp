/*
 * Holds one shared DeviceInfo and fills it from the desktop: an id read from or written to the
 * data folder, and culture and language taken from the environment. ReadDesktop also switches on
 * the flag that lets NoteNetworkCall change the reported connectivity; until then those calls have
 * no effect.
 */
#include "engine/Device.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <random>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

const char* BuildApplicationId() {
#ifdef CASTRA_RELEASE_PACKAGE
  return kPublishedApplicationId;
#else
  return kDeveloperApplicationId;
#endif
}

DeviceInfo& Device::Info() {
  static DeviceInfo info;
  return info;
}

namespace {

// Accepts 1 to 64 letters, digits or dashes, so an empty or damaged id file leads to a new id.
bool UsableId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

// Gives 32 lowercase hex digits, a form UsableId accepts when it is read back.
std::string NewId() {
  std::random_device device;
  std::string id;
  static const char* kHex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
  return id;
}

// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty.
std::string EnvironmentLocale() {
  // The first one set decides even when it is "C"; the later ones are not then asked.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return "";
}

}  // namespace

std::string Device::CultureOfLocale(const std::string& locale) {
  // Drops the encoding and modifier: "es_ES.UTF-8" becomes "es_ES", and a name with neither stays
  // whole.
  std::string s = locale.substr(0, locale.find_first_of(".@"));
  if (s == "C" || s == "POSIX") return "";
  const size_t sep = s.find_first_of("_-");
  const std::string language = s.substr(0, sep);
  if (language.size() < 2 || language.size() > 3) return "";
  std::string out;
  for (char c : language) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (sep == std::string::npos) return out;
  const std::string region = s.substr(sep + 1);
  // A longer tail is dropped and the language stands alone: "zh_Hant_TW" leaves "Hant_TW" as the
  // region, 7 characters, so the result is "zh".
  if (region.empty() || region.size() > 3) return out;
  out += '-';
  for (char c : region) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return out.substr(0, out.size() - 1);
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string Device::LanguageOfCulture(const std::string& culture) {
  static const std::map<std::string, std::string> names = {
      {"en", "English"},  {"es", "Spanish"},    {"fr", "French"},  {"de", "German"},   {"it", "Italian"},
      {"pt", "Portuguese"}, {"ja", "Japanese"}, {"ko", "Korean"},  {"zh", "Chinese"},  {"ru", "Russian"},
      {"nl", "Dutch"},    {"pl", "Polish"},     {"tr", "Turkish"}, {"sv", "Swedish"},  {"ar", "Arabic"},
  };
  // Only the part before the dash is looked up, so "es-ES" and "es" both find Spanish.
  auto it = names.find(culture.substr(0, culture.find('-')));
  return it == names.end() ? "Unknown" : it->second;
}

void Device::ReadDesktop(const std::string& dataFolder) {
  DeviceInfo& info = Info();
  const std::string path = dataFolder + "/device_id";
  std::string id;
  // Cuts at the first line end, since the id is saved with a newline that UsableId would reject.
  if (auto text = Files::Read(path)) id = text->substr(0, text->find_first_of("\r\n"));
  if (!UsableId(id)) {
    id = NewId();
    // A failed write is only logged: the new id still serves this run, and the next start makes
    // another.
    if (!Files::WriteAtomically(path, id + "\n"))
      Log::Warning("DEVICE - " + path + " cannot be written; this run's id is not kept");
  }
  info.uniqueId = id;
  // Both fields change together or not at all. A usable culture outside the table, such as
  // "fi-FI", is kept with the language "Unknown".
  if (const std::string culture = CultureOfLocale(EnvironmentLocale()); !culture.empty()) {
    info.culture = culture;
    info.systemLanguage = LanguageOfCulture(culture);
  }
  info.connectivityFromNetwork = true;
}

void Device::NoteNetworkCall(bool reached) {
  DeviceInfo& info = Info();
  if (!info.connectivityFromNetwork) return;
  // The latest call wins, and a success is reported as the local network whatever the real link
  // is.
  info.connectivity = reached ? Connectivity::ViaLocalArea : Connectivity::NotReachable;
}

}  // namespace engine

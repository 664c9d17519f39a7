/*
 * Returns a service key from the settings, making and storing a random one when the setting is
 * absent, and checks whether a key has the expected length and characters.
 */
#include "services/LocalServiceKeys.h"

#include <cctype>
#include <random>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace castra {

std::string LocalServiceKeys::Ensure(const std::string& setting, size_t length, bool mixedCase) {
  if (std::optional<std::string> v = engine::Settings::Get(setting)) return *v;
  static const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static const std::string mixed = upper + "abcdefghijklmnopqrstuvwxyz";
  const std::string& alphabet = mixedCase ? mixed : upper;
  // Not the game's seeded random source: two installations must not share a key.
  std::random_device device;
  // Both bounds are inclusive, hence the minus one: indexes run from 0 to 35 for the upper-case
  // alphabet and from 0 to 61 for the mixed one.
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string key;
  for (size_t i = 0; i < length; ++i) key += alphabet[pick(device)];
  if (engine::Settings::Write(setting, key))
    engine::Log::Info("SERVICES - a local " + setting + " was written to the settings");
  else
    engine::Settings::Set(setting, key);  // this run still records
  return key;
}

bool LocalServiceKeys::WellFormed(const std::string& key, size_t length, bool mixedCase) {
  if (key.size() != length) return false;
  // The character classes are undefined for negative values, so each byte is read as unsigned.
  for (unsigned char c : key)
    if (!(std::isdigit(c) || std::isupper(c) || (mixedCase && std::islower(c)))) return false;
  return true;
}

}  // namespace castra

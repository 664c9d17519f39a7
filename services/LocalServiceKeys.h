#pragma once
// The services' keys live in the settings. The desktop's local back ends need one only to
// agree to record, so on a first run a random key of the service's own form is written
// there; an empty value written by the player stays empty and keeps that service off.
// Keys are never logged.
#include <string>

namespace castra {

class LocalServiceKeys {
 public:
  // The setting's value; when it is absent, a new random key of `length` upper-case letters
  // and digits (also lower-case letters when `mixedCase`), written to the settings first.
  static std::string Ensure(const std::string& setting, size_t length, bool mixedCase = false);
  // Whether `key` has the form above.
  static bool WellFormed(const std::string& key, size_t length, bool mixedCase = false);
};

}  // namespace castra

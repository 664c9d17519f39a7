#pragma once
// Opening a web address outside the game (sharing, more games, social pages). Every open
// is recorded, which tests read; the desktop hands the address to the system's browser.
// Only http and https addresses are opened: a configured value never starts anything else.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Links {
 public:
  using Opener = std::function<void(const std::string& url)>;
  // False for an address that is not http or https: that one is only logged.
  static bool Open(const std::string& url);
  static bool IsWebAddress(const std::string& url);
  static const std::vector<std::string>& opened();
  static void SetOpener(Opener opener);
  // Forgets the record and the opener (tests).
  static void Reset();
};

}  // namespace engine

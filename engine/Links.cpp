/*
 * Lets only web addresses through, records them and passes them to the opener when one is set.
 * Record and opener share one static state, built on first use and without a lock, so calls from
 * several threads must not overlap.
 */
#include "engine/Links.h"

#include <cctype>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
struct State {
  std::vector<std::string> opened;
  Links::Opener opener;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Links::IsWebAddress(const std::string& url) {
  auto starts = [&url](const char* scheme) {
    const size_t n = std::strlen(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return starts("https://") || starts("http://");
}

bool Links::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    // A store page or any other scheme: nothing here opens it.
    Log::Info("LINKS - \"" + url + "\" is not a web address: only logged");
    return false;
  }
  S().opened.push_back(url);
  if (S().opener) S().opener(url);
  return true;
}

// The reference outlives Reset, which empties the same vector.
const std::vector<std::string>& Links::opened() { return S().opened; }
void Links::SetOpener(Opener opener) { S().opener = std::move(opener); }
void Links::Reset() { S() = State{}; }

}  // namespace engine

#include "engine/Links.h"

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

bool Links::Open(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Error("LINKS - not a web address; nothing is opened");
    return false;
  }
  S().opened.push_back(url);
  if (S().opener) S().opener(url);
  return true;
}

const std::vector<std::string>& Links::opened() { return S().opened; }
void Links::SetOpener(Opener opener) { S().opener = std::move(opener); }
void Links::Reset() { S() = State{}; }

}  // namespace engine

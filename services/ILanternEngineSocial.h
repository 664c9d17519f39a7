#pragma once
// What the game needs of the sharing component: that it is there (the rate prompt sends
// the player to the store page through it, so without it no rate prompt opens), and the
// share sheet, the maker's other games and its web page. The component registers itself
// in LanternInjector under this type. The addresses are the installation's settings; by
// default each is opened as a web address through the engine.
#include <string>

#include "engine/Links.h"
#include "engine/Settings.h"

namespace castra {

class ILanternEngineSocial {
 public:
  static constexpr const char* kShareAddress = "https://example.com/castra/share";
  static constexpr const char* kMoreGamesAddress = "https://example.com/castra/games";
  static constexpr const char* kWebPageAddress = "https://example.com/castra";

  virtual ~ILanternEngineSocial() = default;
  // Opens the game's page in the platform's application store.
  virtual void RateApp() {}
  virtual void ShareAllMedia() { engine::Links::Open(engine::Settings::GetOr("share_url", kShareAddress)); }
  virtual void MoreGames() { engine::Links::Open(engine::Settings::GetOr("more_games_url", kMoreGamesAddress)); }
  virtual void WebPage() { engine::Links::Open(engine::Settings::GetOr("web_page_url", kWebPageAddress)); }
};

}  // namespace castra

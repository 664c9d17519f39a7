#pragma once
// One loading-screen tip: the translation keys of its body and title; `tip` keeps the last
// translated body.
#include <string>
#include <vector>

namespace castra {

struct GameTips {
  std::string tip;
  std::string tipBodyTranslation;
  std::string tipTitleTranslation;

  // The body (and the title) in the current language, upper-cased.
  std::string TranslateTip();
  std::string TranslateTitle() const;

  // The tips of "Data/GameTips"; none (logged) when the asset is missing.
  static std::vector<GameTips> Load();
};

}  // namespace castra

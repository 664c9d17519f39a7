#pragma once
// One offered language: the name on its button, the localisation code (also what is
// stored), the device language it answers, and the font of its button.
#include <string>

#include "engine/Object.h"

namespace castra {

class GameLanguage : public engine::Object {
 public:
  std::string flagLabel;
  std::string languageKey;     // "en"
  std::string systemLanguage;  // the device's language name, "English"
  std::string languageWindowFont;
};

}  // namespace castra

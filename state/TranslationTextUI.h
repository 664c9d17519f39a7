#pragma once
// Keeps a text element translated: its text becomes textPrevious + the translation of
// textLabel + textPost, and its font the language's font (the translation of fontName),
// when created, each time it is enabled, and after a language change.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace castra {

class TranslationTextUI : public engine::Component {
 public:
  bool translateText = true;
  std::string textPrevious;
  std::string textLabel;
  std::string textPost;
  bool translateFont = true;
  std::string fontName = "ASSETS/font";
  engine::Ref<engine::ui::Text> uiText;

  void UpdateTranslation();
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  int listener_ = -1;
};

}  // namespace castra

#pragma once
// The language window ("Windows/CanvasLanguage"): one button per offered language, the
// current one marked; a press changes the language at once, and closing stores it. A
// closing that changed the language reloads the scene so that every text is built anew;
// that one load must not restart the tutorial. The window stack and the click sound are
// above this layer: the game sets `hooks`.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace castra {

class GameLanguage;
class TranslationsController;

class UISelectLanguage : public engine::Component {
 public:
  // Set by a language change just before the reload; the main controller clears it.
  static inline bool ChangedLanguage = false;

  struct Hooks {
    std::function<void(engine::GameObject* window)> addLayer;  // push on the window stack
    std::function<void()> closeLayer;                           // close the current layer
    std::function<void()> clickSound;
  };
  static inline Hooks hooks;

  struct LanguageButton {
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<GameLanguage> language;
  };

  engine::Color colorTextSelected{1, 0.85f, 0.3f, 1};
  engine::Color colorTextNormal = engine::Color::White();
  std::vector<LanguageButton> buttons;
  float padding = 10, offset = 10, heightPadding = 20, buttonHeight = 70;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::RectTransform> scrollContent;
  engine::Ref<engine::GameObject> selector;
  std::string initialLanguage;

  void ButtonPressLanguage(const std::string& languageKey);
  void ButtonPressClose();
  void UpdateFlags();

  // Builds the window (the resource "Windows/CanvasLanguage").
  static engine::GameObject* Create(engine::GameObject* parent);

  void Start() override;
  void Update() override;

 private:
  void BuildButtons();
  engine::Ref<TranslationsController> translations_;
  bool built_ = false;
};

}  // namespace castra

#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace castra {

class CardSelectedUI;
class CardUI;
class UILayersController;

// The bar of three card slots on the set-up screen of an invasion or a colony defence,
// and the column of the slotted cards while the battle runs. Slots fill from the left and
// stay contiguous; every change recomputes the battle multipliers.
class CardPanelsUI : public engine::Component {
 public:
  static constexpr const char* PATH = "Canvas/Cards/CardSelection/CanvasCards";
  static constexpr const char* SLOT_FACE_PATH = "Canvas/Cards/CardSelection/CardSelected";
  static constexpr const char* RESUME_FACE_PATH = "Canvas/Cards/CardSelection/CardResume";

  std::array<engine::Ref<engine::ui::RectTransform>, 3> transformCardSelector, transformCardSelectContainer,
      transformCardResume;
  std::array<engine::Ref<engine::ui::Button>, 3> buttonCardSelector, removeButtons;
  std::array<engine::Ref<engine::ui::Image>, 3> selectorsEmptyImage;
  engine::Ref<engine::ui::RectTransform> resumeContainer;
  float cardSelectorOriginalY = 0;
  std::vector<std::string> cardSprite, cardIcon, gradeSprites, backgroundGradeSprites;
  bool cardAnimationInited = false;
  std::array<engine::Ref<CardSelectedUI>, 3> cardSelected, cardResume;
  bool notchedScreen = false;

  void ShowCardActivationPanel(int index);
  void RemoveCard(int index);
  void AnimateCardSelection();
  void UpdateSelectedCards();
  void AnimateSelectedCard(CardUI* cardUI, int slot);
  void AnimateCardResume();
  static void ApplyCardEffects();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLayerClosed(UILayer layer);
  engine::Ref<UILayersController> layers_;
  bool listening_ = false;
};

}  // namespace castra

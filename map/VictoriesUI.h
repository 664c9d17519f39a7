#pragma once
// The victory track: a row of slots that fills with one medal per victory and pays when
// full (10 won waves pay gems at home; 6 conquests pay a bronze chest on the map). It picks
// its counter, size and places by the active scene's name. While a full track waits to
// pay, IsRequiredIdleScreen keeps the game's other buttons still.
// The medal lands on a slot of the track even when the counter ran past its size.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "progression/IdleScreen.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace castra {

class VictoriesUI : public engine::Component, public IdleScreen {
 public:
  static constexpr const char* kMapPath = "Canvas/CanvasVictoriesMap";
  static constexpr const char* kHomePath = "Canvas/CanvasVictories";
  static constexpr const char* kChestPath = "Canvas/Chest/BronzeChest";
  static constexpr float showTimeLimit = 3.0f;

  std::vector<engine::Ref<engine::ui::Image>> imageSlot;
  std::string spriteSlotOff = "UI/Victories/slot_off";
  std::string spriteSlotOn = "UI/Victories/slot_on";
  engine::Ref<engine::GameObject> transformWindow;
  engine::Ref<engine::ui::Image> imageVictory;
  engine::Ref<engine::GameObject> transformButtonShow;

  int actualVictories = 0;
  int victoriesRequired = 10;
  bool isShowing = false;
  bool isAddingVictory = false;
  bool isChestCleared = false;
  float showTimeCounter = 0;
  int slotCounterHide = 0;

  void Initialize(bool addVictory);
  void Show();
  void Hide();
  void ButtonShowAgain();

  bool onMap() const { return onMap_; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ShownStep();
  void FlyMedal();
  void PulseDone();
  // False when the reward cannot be paid yet (the map's chest is not in this build).
  bool PayReward();
  void Finish();

  bool onMap_ = false;
  engine::Vec2 panelHidden_, panelShown_, buttonHidden_, buttonShown_;
  engine::Ref<engine::ui::Button> buttonShow_;
};

}  // namespace castra

#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class RectTransform;
}

namespace castra {

class TimeController;
class UILayersController;

enum class ChestGrade : int { Bronze = 0, Silver = 1, Gold = 2 };

// A chest's ceremony: the game freezes, the chest drops in and opens, and its reward
// window lets the player turn two cards of the chest's grade. The two cards are owed
// from the moment the chest starts (recorded in the store with what paid for it); each
// turn delivers one, and whatever a closed game left owed is delivered at the next start.
class ChestController : public engine::Component {
 public:
  static constexpr const char* REWARD_PATH = "Canvas/Chest/CanvasChestReward";
  static constexpr const char* OWED_KEY_PREFIX = "chestCardsOwed_";  // + grade

  ChestGrade chestGrade = ChestGrade::Bronze;
  engine::Ref<engine::ui::RectTransform> transformChest;
  float offsetY = -50;
  engine::Ref<engine::GameObject> canvasObjectChest;
  bool opened = false;  // the "Open" trigger was set

  void Initialize();
  // Closes the chest's layer and resumes the game at the speed it had.
  void DestroyController();

  // Cards owed by unfinished chests.
  static int OwedCards(ChestGrade grade);
  static void SetOwedCards(ChestGrade grade, int n);
  // Draws, adds and saves every owed card; the number delivered.
  static int DeliverOwedCards();

 private:
  void AnimationOpenChest();
  void SpawnReward();
  engine::Ref<TimeController> timeController_;
  engine::Ref<UILayersController> layers_;
  UILayer layer_;
  bool frozeHere_ = false;
};

}  // namespace castra

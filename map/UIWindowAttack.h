#pragma once
// The invasion army window: a list of unit cards in three tabs (heroes, Roman soldiers,
// mercenaries), priced for the invaded city, and a formation of three legions of six.
// A tap puts a card in the first free slot, a drag onto the slot under the pointer; a
// tapped slot empties after 0.1 s. A legion behind an empty one is emptied at once. The
// start button pays, hands the army to the battle, saves the formation and loads the
// invasion; it acts once until the scene changes, however often it is pressed.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"
#include "state/ArmyType.h"
#include "state/PlayerPrefsTypes.h"

namespace engine::ui {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace castra {

class UISlotArmy;
class UIUnitCard;

class UIWindowAttack : public engine::Component {
 public:
  static constexpr int kSlots = 18;
  static constexpr const char* kCardPath = "UI/Unit_item";
  static constexpr const char* kCardMovePath = "UI/Unit_Item_Move";
  static constexpr const char* kLoadingPath = "Canvas/CanvasLoadingInvasion";

  // One card the window can list, before it is placed.
  struct Card {
    std::string sprite, title;
    int cost = 0;
    Faction faction = Faction::Roman;
    ArmyType type = ArmyType::None;
    int index = 0;  // hero's army index, or the unit type
    int level = 0;
    int formationIndex = -1;
  };

  std::vector<Faction> unitsFactionSelected;
  std::vector<ArmyType> unitTypeSelected;
  std::vector<int> unitIndexSelected, unitsCostSelected, unitsLevelSelected, unitsIndexFormation;

  engine::Ref<engine::GameObject> windowObject;
  engine::Ref<engine::GameObject> contentUnitsTransform;
  engine::Ref<engine::ui::Text> textTotalCost;
  engine::Ref<engine::ui::Button> buttonAttack;
  engine::Ref<engine::ui::ScrollRect> soldierScroll;
  std::vector<engine::Ref<UISlotArmy>> slotArmyArray;
  std::array<engine::Ref<engine::ui::Button>, 3> buttonUnitType{};
  std::array<std::string, 3> buttonUnitTypeSpriteOn{"UI/Army/tab_heroes_on", "UI/Army/tab_soldiers_on",
                                                    "UI/Army/tab_mercenaries_on"};
  std::array<std::string, 3> buttonUnitTypeSpriteOff{"UI/Army/tab_heroes_off", "UI/Army/tab_soldiers_off",
                                                     "UI/Army/tab_mercenaries_off"};

  bool isDragging = false;
  std::vector<engine::Ref<UIUnitCard>> unitCardsArray;
  int totalUnitsCost = 0;
  bool isAnyFirstLegion = false, isAnySecondLegion = false;
  float heightContent = 5;
  engine::Ref<engine::GameObject> cardMovingObject;
  ArmyType scrollViewSelected = ArmyType::Heroe;
  UILayer layer;

  bool windowOpen() const;
  // Hero index <-> army index, as the battle reads it.
  static int HeroArmyIndex(int heroIndex);
  static int HeroIndexOfArmy(int armyIndex);
  // Every card of a tab the player could place now, in list order, placed or not.
  static std::vector<Card> Catalogue(ArmyType tab);
  // The card's unit stands in a slot already (a mercenary: of the same faction).
  bool Placed(const Card& card) const;

  void OpenWindow();
  void CloseWindow();
  // Run after the window closed (the map shows its offer again).
  std::function<void()> onClosed;
  void UpdateAttackButton();
  void UpdateScrollView();
  void ButtonUnitsHeroes();
  void ButtonUnitsSoldiers();
  void ButtonUnitsMercenaries();
  void ButtonStartAttack();
  void ClickSlotRemove(int slotIndex);
  void ScrollingList();
  void CancelDrag();
  void StartDragCard(const std::string& sprite, ArmyType selectedType, int selectedIndex);
  void ReleaseCard(const std::string& sprite, Faction selectedFaction, ArmyType selectedType, int selectedIndex,
                   int priceUnit, int levelUnit, int formationIndex, int autoAddIndex);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void StartWindow();
  void LoadFormation();
  void ResetWindow();
  void ResetArrays();
  void AddCardToArmy(int slot, const Card& card);
  void RemoveUnitFromFormation(int slotIndex, bool delay);
  void ResetDrag();
  void SelectTab(ArmyType tab);

  bool started_ = false;  // the army was sent; the button is dead until the scene changes
};

}  // namespace castra

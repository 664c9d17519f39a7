#pragma once
// One card of the army window's unit list. A short tap (at most 0.2 s held) puts the unit
// in the first free slot; holding 0.4 s starts a drag onto a slot; a swipe that starts on
// the card scrolls the list. A press and release inside one frame adds nothing.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "state/ArmyType.h"
#include "state/PlayerPrefsTypes.h"

namespace castra {

class UIWindowAttack;

class UIUnitCard : public engine::Component,
                   public engine::ui::IPointerClickHandler,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerExitHandler,
                   public engine::ui::IPointerUpHandler {
 public:
  engine::Ref<engine::ui::Image> imageCard;
  engine::Ref<engine::ui::Text> textTitleCard;
  engine::Ref<engine::ui::Text> textCostCard;
  Faction selectedFaction = Faction::Roman;
  ArmyType selectedType = ArmyType::None;
  int selectedHero = 0, selectedSoldier = 0, selectedMercenary = 0;
  int indexFormation = -1;
  int costCard = 0;
  int levelCard = 0;
  engine::Ref<engine::ui::Image> clickImage;
  engine::Color clickColor{1, 0.85f, 0.3f, 1};
  engine::Color releaseColor{1, 1, 1, 0};
  engine::Ref<engine::ui::ScrollRect> mainScroll;
  float timeToStartCardDrag = 0.4f;
  float timeToStartCardDragCounter = 0;
  float timeToMakeClick = 0.2f;
  float timeToMakeClickCounter = 0;
  bool isDragging = false;
  bool isPointerDown = false;

  void SetData(const std::string& sprite, const std::string& textTitle, int cost, Faction faction, ArmyType type,
               int selectedIndex, int level, int formationIndex);
  // The index the window files the card under: the one its type uses.
  int SelectedIndex() const;
  std::string sprite() const;

  void Start() override;
  void Update() override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

 private:
  void Release(int autoAddIndex);
  engine::Ref<UIWindowAttack> window_;
};

}  // namespace castra

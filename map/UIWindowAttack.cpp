/*
 * Lets the player fill the army's slots from a tabbed list of cards and pays for the attack. The
 * parallel slot arrays hold the state: the cards, unit counts, total cost and attack button are
 * worked out from them in UpdateScrollView, so it has to run after a slot changes. A tap or drop
 * reaches ReleaseCard, then AddCardToArmy; a removal goes through RemoveUnitFromFormation; both
 * end in that rebuild, which destroys the listed cards. ButtonStartAttack takes the money, hands
 * the arrays to WaveRoman, saves the formation and leaves for the next scene.
 */
#include "map/UIWindowAttack.h"

#include <algorithm>
#include <cmath>

#include "battle/HeroUnitData.h"
#include "battle/WaveRoman.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/IAnalytics.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/MusicController.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "map/UISlotArmy.h"
#include "map/UIUnitCard.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
using C = ConfigPrefsController;

void Click(SfxUI s = SfxUI::ClickDefault) {
  if (SfxUIController* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(s);
}
TutorialController* Tutorial() {
  for (TutorialController* t : engine::World::Current().FindObjectsOfType<TutorialController>()) return t;
  return nullptr;
}
int TutorialStep() { return TutorialController::ActualIndexFromStore(); }

// 1 + the highest complete tier (state above 2), limited to the line's last tier.
template <size_t N>
int LineLevel(const std::array<int, N>& line) {
  int highest = -1;
  // A later tier counts even when an earlier one is unfinished: with four tiers, states {0, 3, 0,
  // 0} give 2, {0, 0, 0, 0} gives 0, and four complete tiers give 3, not 4.
  for (size_t i = 0; i < N; ++i)
    if (line[i] > 2) highest = static_cast<int>(i);
  return std::min(1 + highest, static_cast<int>(N) - 1);
}

struct Mercenary {
  Faction faction;
  UnitType unit;
  // A pointer rather than a value, so Catalogue uses the setting as it stands when the list is
  // built, not as it was when the table was initialised.
  const float* cost;
};
// The position in this table is the mercenary's number: it selects the ownership flag, sprite and
// name and is saved as the formation index, so reordering rows would change which unit a saved
// army means. Each pair of faction and unit appears once, which lets Placed tell mercenaries apart
// by it.
const Mercenary kMercenaries[9] = {
    {Faction::Italian, UnitType::Sword, &C::unitStats_Italian_Melee_Cost},
    {Faction::Italian, UnitType::Archer, &C::unitStats_Italian_Ranged_Cost},
    {Faction::Italian, UnitType::Mounted, &C::unitStats_Italian_Mounted_Cost},
    {Faction::Gallic, UnitType::Spear, &C::unitStats_Gaul_Spear_Cost},
    {Faction::Gallic, UnitType::Sword, &C::unitStats_Gaul_Melee_Cost},
    {Faction::Iberian, UnitType::Archer, &C::unitStats_Iberian_Ranged_Cost},
    {Faction::Iberian, UnitType::Mounted, &C::unitStats_Iberian_Mounted_Cost},
    {Faction::Carthaginian, UnitType::Spear, &C::unitStats_Carthaginian_Spear_Cost},
    {Faction::Carthaginian, UnitType::Sword, &C::unitStats_Carthaginian_Melee_Cost},
};

const std::shared_ptr<ConfigHeroesData>& Heroes() {
  static const std::shared_ptr<ConfigHeroesData> heroes = ConfigHeroesData::Load();
  return heroes;
}
}  // namespace

// Converts a hero's number in the saved levels to the one the army uses; HeroIndexOfArmy is its
// exact inverse. For example, 0 becomes 3, and 3 converts back to 0. Numbers outside 0 to 3 pass
// through unchanged in both.
int UIWindowAttack::HeroArmyIndex(int h) {
  static const int kTo[4] = {3, 0, 2, 1};
  return h >= 0 && h < 4 ? kTo[h] : h;
}
int UIWindowAttack::HeroIndexOfArmy(int a) {
  static const int kFrom[4] = {1, 3, 2, 0};
  return a >= 0 && a < 4 ? kFrom[a] : a;
}

// Lists everything the player owns of one type, placed or not; UpdateScrollView filters out what
// is already in a slot. Costs are scaled by the current city cost index and cut to a whole number.
// ArmyType::None gives an empty list.
std::vector<UIWindowAttack::Card> UIWindowAttack::Catalogue(ArmyType tab) {
  const float city = static_cast<float>(EnemyPrefsController::CityCostIndex);
  std::vector<Card> out;
  if (tab == ArmyType::Heroe) {
    for (size_t h = 0; h < P::heroeLvl.size(); ++h) {
      if (P::heroeLvl[h] <= 0) continue;
      Card c;
      c.type = ArmyType::Heroe;
      c.index = HeroArmyIndex(static_cast<int>(h));
      c.formationIndex = static_cast<int>(h);
      c.cost = static_cast<int>(C::unitStats_Hero_Cost * city);
      c.sprite = "UI/Heroes/hero_" + std::to_string(h);
      const auto& heroes = Heroes();
      const HeroUnitData* data = heroes ? heroes->Hero(static_cast<int>(h)) : nullptr;
      c.title = data ? data->unitName() : std::string{};
      out.push_back(c);
    }
  } else if (tab == ArmyType::Soldier) {
    struct Line {
      UnitType unit;
      bool open;
      float cost;
      int level;
      const char* sprite;
    };
    // The opening conditions here must stay the same as the soldier count in UpdateScrollView, or
    // a tab could be enabled with nothing to list. Swords are always open, so the count there
    // starts at 1.
    const Line lines[] = {
        {UnitType::Archer, P::UnitsTechSpear[1] > 2, C::unitStats_Roman_Ranged_Cost, LineLevel(P::UnitsTechRanged), "ranged"},
        {UnitType::Spear, P::UnitsTechMelee[0] > 2, C::unitStats_Roman_Spear_Cost, LineLevel(P::UnitsTechSpear), "spear"},
        {UnitType::Sword, true, C::unitStats_Roman_Melee_Cost, LineLevel(P::UnitsTechMelee), "melee"},
        {UnitType::Mounted, P::UnitsTechSpear[2] > 2, C::unitStats_Roman_Mounted_Cost, LineLevel(P::UnitsTechMounted), "mounted"},
        {UnitType::Siege, P::UnitsTechRanged[1] > 2, C::unitStats_Roman_Siege_Cost, LineLevel(P::UnitsTechSiege), "siege"},
    };
    for (const Line& l : lines) {
      if (!l.open) continue;
      Card c;
      c.type = ArmyType::Soldier;
      c.index = c.formationIndex = static_cast<int>(l.unit);
      c.level = l.level;
      c.cost = static_cast<int>(l.cost * city);
      c.sprite = std::string("UI/Army/soldier_") + l.sprite + "_" + std::to_string(l.level);
      c.title = C::unitsStats_Soldier_Name[static_cast<size_t>(l.unit)];
      out.push_back(c);
    }
  } else if (tab == ArmyType::Mercenary) {
    for (int j = 0; j < 9; ++j) {
      if (!P::UnitsTechMercenary[static_cast<size_t>(j)]) continue;
      const Mercenary& m = kMercenaries[j];
      const int base = static_cast<int>(*m.cost * city);
      Card c;
      c.type = ArmyType::Mercenary;
      c.faction = m.faction;
      c.index = static_cast<int>(m.unit);
      c.formationIndex = j;
      c.level = 1;
      // The discount is cut to a whole number before it is subtracted. With a base of 200, a rate
      // of 0.125 per level and level 2, 50 comes off and 150 is left.
      c.cost = base - static_cast<int>(C::generalArmyMercenaryCostPerLevel * static_cast<float>(base) *
                                       static_cast<float>(P::GeneralTechArmy_MercenaryCost));
      c.sprite = "UI/Mercenaries/mercenary_" + std::to_string(j);
      c.title = C::unitsStats_Mercenary_Name[static_cast<size_t>(j)];
      out.push_back(c);
    }
  }
  return out;
}

void UIWindowAttack::Awake() {
  ResetArrays();
  LanternInjector::the().SetObject<UIWindowAttack>(this);
}

void UIWindowAttack::OnDestroy() {
  // Unregisters only itself, so destroying an old window leaves a newer one registered.
  if (LanternInjector::the().InjectInstance<UIWindowAttack>() == this) LanternInjector::the().RemoveObject<UIWindowAttack>();
}

// All these arrays share one slot index and length. ArmyType::None marks a free slot, and an index
// of -1 means no unit.
void UIWindowAttack::ResetArrays() {
  unitsFactionSelected.assign(kSlots, Faction::Roman);
  unitTypeSelected.assign(kSlots, ArmyType::None);
  unitIndexSelected.assign(kSlots, -1);
  unitsCostSelected.assign(kSlots, 0);
  unitsLevelSelected.assign(kSlots, 0);
  unitsIndexFormation.assign(kSlots, -1);
}

bool UIWindowAttack::windowOpen() const {
  const engine::GameObject* w = windowObject.get();
  return w && w->activeSelf();
}

void UIWindowAttack::OpenWindow() {
  engine::GameObject* w = windowObject.get();
  if (!w) return;
  w->SetActive(true);
  if (UILayersController* layers = LanternInjector::the().InjectInstance<UILayersController>())
    layer = layers->AddLayer(w, false);
  StartWindow();
}

void UIWindowAttack::SelectTab(ArmyType tab) {
  scrollViewSelected = tab;
  UpdateScrollView();
}

void UIWindowAttack::StartWindow() {
  // Tab by tab, as a player would: mercenaries, heroes, then soldiers.
  for (ArmyType tab : {ArmyType::Mercenary, ArmyType::Heroe, ArmyType::Soldier}) {
    // LoadFormation can only match cards that are listed now, and a list holds a single type, so
    // each tab has to be selected before its saved units can be placed.
    SelectTab(tab);
    LoadFormation();
  }
}

void UIWindowAttack::LoadFormation() {
  for (int i = 0; i < kSlots; ++i) {
    // Row 0 of the saved formation holds the type and row 1 the formation index; a saved unit with
    // no matching card leaves its slot as it is.
    const auto type = static_cast<ArmyType>(P::LoadAttackFormation(0, i));
    if (type == ArmyType::None) continue;
    const int index = P::LoadAttackFormation(1, i);
    for (const auto& ref : unitCardsArray) {
      const UIUnitCard* card = ref.get();
      if (!card || card->selectedType != type || card->indexFormation != index) continue;
      AddCardToArmy(i, Card{card->sprite(), {}, card->costCard, card->selectedFaction, card->selectedType,
                            card->SelectedIndex(), card->levelCard, card->indexFormation});
      // AddCardToArmy has just cleared and rebuilt unitCardsArray, so the loop's iterator is no
      // longer valid and must not advance.
      break;
    }
  }
}

bool UIWindowAttack::Placed(const Card& c) const {
  for (int i = 0; i < kSlots; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (unitTypeSelected[s] != c.type) continue;
    // Several factions share a unit type, so mercenaries need the faction as well: Italian and
    // Gallic swords have the same index.
    if (c.type == ArmyType::Mercenary ? unitsFactionSelected[s] == c.faction && unitIndexSelected[s] == c.index
                                      : unitIndexSelected[s] == c.index)
      return true;
  }
  return false;
}

void UIWindowAttack::UpdateScrollView() {
  for (auto& ref : unitCardsArray)
    if (UIUnitCard* card = ref.get()) engine::DestroyImmediate(card->gameObject());
  unitCardsArray.clear();
  auto any = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      if (unitTypeSelected[static_cast<size_t>(i)] != ArmyType::None) return true;
    return false;
  };
  isAnyFirstLegion = any(0, 6);
  isAnySecondLegion = isAnyFirstLegion && any(6, 12);
  // A legion behind an empty one goes at once (each removal rebuilds the list).
  for (int i = 6; i < kSlots; ++i) {
    const bool orphan = i < 12 ? !isAnyFirstLegion : !isAnySecondLegion;
    if (orphan && unitTypeSelected[static_cast<size_t>(i)] != ArmyType::None) {
      // This call runs UpdateScrollView again, which clears the remaining orphans one at a time
      // and then builds the list; carrying on here would build it twice. If slot 0 held the only
      // unit of the first legion, removing it also frees slot 6 and then slot 13 if they are
      // filled.
      RemoveUnitFromFormation(i, false);
      return;
    }
  }
  // Indexed by the numeric value of ArmyType: owned units minus placed ones, which is what is
  // still left to place. With three heroes owned and three placed, entry 1 is 0 and the heroes
  // button is disabled.
  int counts[4] = {0, 0, 0, 0};
  for (int l : P::heroeLvl) counts[1] += l > 0;
  counts[2] = 1 + (P::UnitsTechSpear[1] > 2) + (P::UnitsTechMelee[0] > 2) + (P::UnitsTechSpear[2] > 2) + (P::UnitsTechRanged[1] > 2);
  for (bool owned : P::UnitsTechMercenary) counts[3] += owned;
  for (ArmyType t : unitTypeSelected) counts[static_cast<int>(t)] -= t != ArmyType::None;
  for (int t = 0; t < 3; ++t)
    if (engine::ui::Button* b = buttonUnitType[static_cast<size_t>(t)].get()) b->SetInteractable(counts[t + 1] > 0);
  if (scrollViewSelected == ArmyType::None) scrollViewSelected = ArmyType::Heroe;
  const int selected = static_cast<int>(scrollViewSelected);
  if (counts[selected] <= 0) {
    // When the selected tab has run out, these are the two tabs to try, in order. If both are
    // empty too, ArmyType::None is selected and the list stays empty.
    static const ArmyType kNext[4][2] = {{ArmyType::None, ArmyType::None},
                                         {ArmyType::Soldier, ArmyType::Mercenary},
                                         {ArmyType::Mercenary, ArmyType::Heroe},
                                         {ArmyType::Heroe, ArmyType::Soldier}};
    const ArmyType a = kNext[selected][0], b = kNext[selected][1];
    scrollViewSelected = counts[static_cast<int>(a)] > 0 ? a : (counts[static_cast<int>(b)] > 0 ? b : ArmyType::None);
  }
  heightContent = 5;
  for (int t = 0; t < 3; ++t)
    if (engine::ui::Button* b = buttonUnitType[static_cast<size_t>(t)].get())
      if (auto* image = b->GetComponent<engine::ui::Image>())
        image->sprite = static_cast<int>(scrollViewSelected) == t + 1 ? buttonUnitTypeSpriteOn[static_cast<size_t>(t)]
                                                                     : buttonUnitTypeSpriteOff[static_cast<size_t>(t)];
  int n = 0;
  for (const Card& c : Catalogue(scrollViewSelected)) {
    if (Placed(c)) continue;
    engine::GameObject* go = engine::Resources::Instantiate(kCardPath, contentUnitsTransform.get());
    UIUnitCard* card = go ? go->GetComponent<UIUnitCard>() : nullptr;
    if (!card) continue;
    auto* rt = go->GetComponent<engine::ui::RectTransform>();
    const float h = rt ? rt->sizeDelta().y : 100;
    heightContent += h + 5;
    // Cards are stacked downwards with gaps of 5: at a height of 100 the first sits at -5 and the
    // second at -110, and two cards make the content 215 high.
    if (rt) rt->SetAnchoredPosition({0, -((h + 5) * static_cast<float>(n) + 5)});
    card->mainScroll = soldierScroll;
    card->SetData(c.sprite, c.title, c.cost, c.faction, c.type, c.index, c.level, c.formationIndex);
    unitCardsArray.push_back(card);
    ++n;
  }
  if (engine::GameObject* content = contentUnitsTransform.get())
    if (auto* rt = content->GetComponent<engine::ui::RectTransform>()) rt->SetSizeDelta({0, heightContent});
  totalUnitsCost = 0;
  for (int cost : unitsCostSelected) totalUnitsCost += cost;
  if (engine::ui::Text* t = textTotalCost.get())
    t->text = LanternFormatter::FormatNumber(static_cast<float>(totalUnitsCost), LanternFormatter::kWhole);
  UpdateAttackButton();
  for (int i = 6; i < kSlots && static_cast<size_t>(i) < slotArmyArray.size(); ++i)
    if (UISlotArmy* slot = slotArmyArray[static_cast<size_t>(i)].get())
      slot->gameObject()->SetActive(i < 12 ? isAnyFirstLegion : isAnySecondLegion);
}

void UIWindowAttack::UpdateAttackButton() {
  if (engine::ui::Button* b = buttonAttack.get())
    b->SetInteractable(!started_ && P::playerMoney() >= static_cast<float>(totalUnitsCost) && isAnyFirstLegion);
}

void UIWindowAttack::AddCardToArmy(int slot, const Card& c) {
  if (slot < 0 || slot >= kSlots) return;
  if (TutorialStep() == 21)
    if (TutorialController* t = Tutorial()) t->ActivateStep(22);
  const size_t s = static_cast<size_t>(slot);
  // A filled slot is simply overwritten, and its old unit is offered in the list again because
  // Placed no longer finds it.
  unitsFactionSelected[s] = c.faction;
  unitTypeSelected[s] = c.type;
  unitIndexSelected[s] = c.index;
  unitsCostSelected[s] = c.cost;
  unitsLevelSelected[s] = c.level;
  unitsIndexFormation[s] = c.formationIndex;
  if (s < slotArmyArray.size())
    if (UISlotArmy* ui = slotArmyArray[s].get())
      ui->AddUnit(c.sprite, LanternFormatter::FormatNumber(static_cast<float>(c.cost), LanternFormatter::kWhole));
  UpdateScrollView();
}

void UIWindowAttack::StartDragCard(const std::string& sprite, ArmyType, int) {
  if (isDragging) {
    ResetDrag();
    UpdateScrollView();
  }
  if (TutorialStep() == 21)
    if (TutorialController* t = Tutorial()) t->ActivateStep(22);
  engine::GameObject* moving = engine::Resources::Instantiate(kCardMovePath, gameObject());
  if (moving)
    if (auto* image = moving->GetComponentInChildren<engine::ui::Image>()) image->sprite = sprite;
  cardMovingObject = moving;
  isDragging = true;
}

void UIWindowAttack::ResetDrag() {
  isDragging = false;
  if (engine::GameObject* moving = cardMovingObject.get()) engine::Destroy(moving);
  cardMovingObject = nullptr;
}

// autoAddIndex selects how the slot is found: -2 takes the first free one, -1 the one under the
// pointer, and 0 or more names it directly. If none is found, target stays negative, nothing is
// added and the unit remains in the list.
void UIWindowAttack::ReleaseCard(const std::string& sprite, Faction faction, ArmyType type, int index, int price,
                                 int level, int formationIndex, int autoAddIndex) {
  ResetDrag();
  int target = autoAddIndex;
  if (autoAddIndex == -2) {
    Click();
    target = -1;
    for (int i = 0; i < kSlots; ++i)
      if (unitTypeSelected[static_cast<size_t>(i)] == ArmyType::None) {
        target = i;
        break;
      }
  } else if (autoAddIndex == -1) {
    Click();
    for (const auto& hit : engine::ui::UI::RaycastAll(engine::Input::mousePosition())) {
      // The hit may be a child of the slot, so the search climbs the parents until it meets the
      // tagged object with the component.
      for (engine::GameObject* g = hit.gameObject; g; g = g->parent())
        if (g->tag() == UISlotArmy::kTag)
          if (UISlotArmy* slot = g->GetComponent<UISlotArmy>()) {
            target = slot->slotIndex;
            break;
          }
      if (target >= 0) break;
    }
  }
  if (target < 0) return;
  AddCardToArmy(target, Card{sprite, {}, price, faction, type, index, level, formationIndex});
}

void UIWindowAttack::RemoveUnitFromFormation(int slotIndex, bool delay) {
  if (slotIndex < 0 || slotIndex >= kSlots) return;
  auto clear = [this, slotIndex] {
    const size_t s = static_cast<size_t>(slotIndex);
    if (s < slotArmyArray.size())
      if (UISlotArmy* ui = slotArmyArray[s].get()) ui->RemoveUnit();
    // The slot's faction is left as it was, since Placed checks the type first and skips an empty
    // slot.
    unitTypeSelected[s] = ArmyType::None;
    unitIndexSelected[s] = -1;
    unitsCostSelected[s] = 0;
    unitsLevelSelected[s] = 0;
    unitsIndexFormation[s] = -1;
    UpdateScrollView();
  };
  if (delay) Invoke("UpdateViewDelayed", 0.1f, clear);
  else clear();
}

void UIWindowAttack::ClickSlotRemove(int slotIndex) {
  Click();
  if (isDragging) ResetDrag();
  RemoveUnitFromFormation(slotIndex, true);
}

// A drag is ended before the tab changes, because the rebuild destroys the dragged card, whose
// Update would otherwise have ended it.
void UIWindowAttack::ButtonUnitsHeroes() {
  if (isDragging) ResetDrag();
  Click();
  SelectTab(ArmyType::Heroe);
}
void UIWindowAttack::ButtonUnitsSoldiers() {
  if (isDragging) ResetDrag();
  Click();
  SelectTab(ArmyType::Soldier);
}
void UIWindowAttack::ButtonUnitsMercenaries() {
  if (isDragging) ResetDrag();
  Click();
  SelectTab(ArmyType::Mercenary);
}

// Scrolling takes over from a press. The cards' flags are cleared too, otherwise the dragged card
// would see the pointer come up later and drop its unit.
void UIWindowAttack::ScrollingList() {
  if (isDragging) ResetDrag();
  for (auto& ref : unitCardsArray)
    if (UIUnitCard* card = ref.get()) card->isDragging = card->isPointerDown = false;
}

void UIWindowAttack::CancelDrag() {
  ResetDrag();
  UpdateScrollView();
}

void UIWindowAttack::ButtonStartAttack() {
  // One army per press of the map: a second press (or one during loading) pays nothing.
  if (started_ || !isAnyFirstLegion || P::playerMoney() < static_cast<float>(totalUnitsCost)) return;
  // Nothing here sets the flag back, so after one accepted attack both this method and the button
  // refuse another.
  started_ = true;
  Click();
  if (TutorialStep() == 22) {
    if (IGameAnalytics* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic("TutorialStep_26");
    if (TutorialController* t = Tutorial()) t->ActivateStep(23);
  }
  P::playerMoney(P::playerMoney() - static_cast<float>(totalUnitsCost));
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("spentSoft", {{"softSpendSource", "Invade"},
                                        {"currentWave", std::to_string(P::playerWave())},
                                        {"amountRangeSoft", AnaliticConstants::GetRangeSoft(static_cast<float>(totalUnitsCost))}});
  WaveRoman* army = LanternInjector::the().InjectInstance<WaveRoman>();
  if (!army) {
    engine::GameObject* holder = world().CreateObject("WaveRoman");
    // The object has to outlive the scene change, so that the chosen units are still there in the
    // next scene.
    holder->SetDontDestroyOnLoad(true);
    army = holder->AddComponent<WaveRoman>();
  }
  army->SetData(unitsFactionSelected, unitTypeSelected, unitIndexSelected, unitsLevelSelected);
  // Saves type and formation index, the pair LoadFormation compares with the cards on a later
  // opening.
  P::SaveStartInvasion(unitTypeSelected, unitsIndexFormation);
  MainController::worldScreen = WorldScreen::Attack;
  if (MusicController* music = LanternInjector::the().InjectInstance<MusicController>()) music->ChangeTrack(5);
  UpdateAttackButton();
  // Without a loading screen template, or if creating it fails, the scene is loaded directly;
  // otherwise this method loads none itself.
  if (!engine::Resources::HasFactory(kLoadingPath) || !engine::Resources::Instantiate(kLoadingPath))
    world().scenes().LoadScene("MainScene");
}

void UIWindowAttack::CloseWindow() {
  if (isDragging) ResetDrag();
  Click(SfxUI::ClickClose);
  if (UILayersController* layers = LanternInjector::the().InjectInstance<UILayersController>()) layers->CloseLastLayer();
  if (engine::GameObject* w = windowObject.get()) w->SetActive(false);
  ResetWindow();
  // Called last, when the slots are already empty and the window is hidden, so the handler finds
  // it fully reset.
  if (onClosed) onClosed();
}

// Drops the placement without saving it, so the next opening starts again from the last formation
// an attack saved.
void UIWindowAttack::ResetWindow() {
  ResetDrag();
  for (auto& ref : slotArmyArray)
    if (UISlotArmy* slot = ref.get()) slot->RemoveUnit();
  for (auto& ref : unitCardsArray)
    if (UIUnitCard* card = ref.get()) engine::DestroyImmediate(card->gameObject());
  unitCardsArray.clear();
  totalUnitsCost = 0;
  ResetArrays();
}

void UIWindowAttack::Update() {
  if (isDragging)
    if (engine::GameObject* moving = cardMovingObject.get())
      if (auto* rt = moving->GetComponent<engine::ui::RectTransform>()) {
        const engine::Vec2 at = engine::Input::mousePosition();
        rt->transform().SetPosition({at.x, at.y, 0});
      }
  // The back key closes the window only once this tutorial step is done and while the window's own
  // layer is the current one.
  if (!windowOpen() || !P::tutorialSteps[26] || !engine::Input::GetBackKeyDown()) return;
  UILayersController* layers = LanternInjector::the().InjectInstance<UILayersController>();
  if (layers && layers->currentLayerIndex == layer.index) CloseWindow();
}

}  // namespace castra
